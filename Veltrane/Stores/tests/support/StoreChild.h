#pragma once

// The second process of the two-process tests: the test binary started again with
//   --child events <folder> <prefix> <count>
// saves <count> events titled "<prefix> <n>" one by one through its own EventStore on the events
// file in <folder>, as the widget or a second window would, and exits 0 when every save worked.
namespace StoreChild {

inline constexpr const char* flag = "--child";

int run(int argc, char** argv);

} // namespace StoreChild
