#pragma once
// The system clears every fresh page before its first write, and in a large read that came
// to a seventh of the time. While the reading fills the arrays that the sizing pass reserved,
// a second thread has their pages made ready, the front of every array first, as the reading
// fills them all from the front at once. The records come out the same either way.
#include <thread>

#include "dxf/DxfRecords.h"

class DxfPagePrefault {
public:
    // Starts on the arrays' reserved room when there is enough of it to be worth a thread.
    explicit DxfPagePrefault(DxfRecordArrays& arrays);

    // Waits for the thread: the arrays must not move or go while it works on them.
    ~DxfPagePrefault() = default;

private:
    std::jthread worker_;
};
