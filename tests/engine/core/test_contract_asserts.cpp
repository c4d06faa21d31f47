// A broken contract inside the program stops a debug or sanitizer build at
// once (release builds log it and go on).
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "tests/engine/core/EngineFixture.h"

namespace {

using ContractAsserts = EngineTest;

TEST_F(ContractAsserts, AddingAChildThatAlreadyHasAParentStopsTheProgram) {
#ifdef NDEBUG
    GTEST_SKIP() << "asserts are compiled out of release builds";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    eng::Node* first = addNode();
    eng::Node* second = addNode();
    eng::Node* child = eng::Node::create();
    first->addChild(child);
    EXPECT_DEATH(second->addChild(child), "already has a parent");
    EXPECT_EQ(child->getParent(), first);
#endif
}

}   // namespace
