#pragma once
// The generator of the random order: one 32-bit state word, a linear congruential step, and a
// draw that scales the state into 0..n-1 by the upper half of a 64-bit product.

#include <cstdint>

class TRandomGenerator {
public:
  std::uint32_t State() const { return FState; }
  void SetState(std::uint32_t state) { FState = state; }

  // state := state * 134775813 + 1 (mod 2^32); the result is (n * state) >> 32, in 0..n-1.
  int Draw(int n) {
    FState = FState * 134775813u + 1u;
    return static_cast<int>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(n)) * FState) >> 32);
  }

  // A new state from the time of day: the milliseconds elapsed since midnight.
  static std::uint32_t SeedFromTime(unsigned hour, unsigned minute, unsigned second, unsigned milliseconds) {
    return ((hour * 60u + minute) * 60u + second) * 1000u + milliseconds;
  }

private:
  std::uint32_t FState = 0;
};
