#pragma once
// Heap allocations made by the program so far. Linking this in replaces the
// global operator new with a counting one, so a benchmark can show that its
// timed loop allocates nothing.
namespace benchsupport {

long allocationCount();

}   // namespace benchsupport
