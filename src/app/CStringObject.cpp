/*
 * Builds the text holder and leaves its ownership to the autorelease pool.
 */
#include "src/app/CStringObject.h"

CStringObject* CStringObject::create(std::string text) {
    auto* object = new CStringObject(std::move(text));
    object->autorelease();
    return object;
}
