#pragma once
// The storage every table singleton shares: records by pointer in file order,
// owned for the life of the process, looked up by position.
#include <vector>

template <class T>
class RecordList {
public:
    void add(T* record) { records_.push_back(record); }
    // The record at position index, null outside the table.
    T* at(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= records_.size()) {
            return nullptr;
        }
        return records_[static_cast<std::size_t>(index)];
    }
    std::vector<T*> copy() const { return records_; }
    const std::vector<T*>& all() const { return records_; }
    int size() const { return static_cast<int>(records_.size()); }

private:
    std::vector<T*> records_;
};
