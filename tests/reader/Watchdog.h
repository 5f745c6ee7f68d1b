/*
 * Member order matters here: step and done are declared before thread, so both exist before the
 * polling thread starts. That thread wakes every 50 ms and restarts its clock whenever advance()
 * has changed step. If step stays unchanged for longer than the given seconds, it exits the
 * process with status 3. The destructor sets done and joins the thread.
 */
#pragma once

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

// Ends the process when the main thread stops making progress: a hung window cannot report.
class Watchdog {
public:
    explicit Watchdog(int seconds)
        : thread([this, seconds] {
              int last = -1;
              auto since = std::chrono::steady_clock::now();
              while (!done) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(50));
                  if (step != last) {
                      last = step;
                      since = std::chrono::steady_clock::now();
                  } else if (std::chrono::steady_clock::now() - since > std::chrono::seconds(seconds)) {
                      std::fprintf(stderr, "the main thread hung at step %d\n", last);
                      // _Exit skips destructors and atexit handlers, so a main thread that is
                      // stuck cannot hold up the exit.
                      std::_Exit(3);
                  }
              }
          }) {}
    ~Watchdog() {
        done = true;
        thread.join();
    }
    void advance() { ++step; }

private:
    std::atomic<int> step{0};
    std::atomic<bool> done{false};
    std::thread thread;
};
