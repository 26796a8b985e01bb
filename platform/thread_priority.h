#pragma once

namespace platform {

// Makes the calling thread yield to the program's other threads when cores are short, by
// `steps` of niceness (at most to the lowest priority). Only this thread: threads it starts later
// inherit it.
void LowerThisThreadsPriority(int steps);

}  // namespace platform
