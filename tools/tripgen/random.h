// The one source of chance of every generated trip: xorshift64* from a fixed
// seed, so that a file drawn from the same seed is the same on every run and
// every machine. Nothing here depends on the library's random engines, whose
// sequences may differ between standard libraries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pivek::tripgen {

class Random {
  public:
    explicit Random(uint64_t seed) : state_(seed | 1) {}

    uint64_t Next()
    {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1DULL;
    }

    // 0 .. n - 1
    uint64_t Below(uint64_t n) { return Next() % n; }

    // lo .. hi, both included
    int Between(int lo, int hi)
    {
        return lo + static_cast<int>(Below(static_cast<uint64_t>(hi - lo + 1)));
    }

    // A double in [lo, hi), from the 53 upper bits of one draw.
    double Uniform(double lo, double hi)
    {
        return lo + (hi - lo) * static_cast<double>(Next() >> 11) * 0x1p-53;
    }

    // True with the probability `share` (0 .. 1), drawn as a Uniform.
    bool Chance(double share) { return Uniform(0, 1) < share; }

    // True in `percent` of 100 cases, drawn as one of 100 whole numbers.
    bool Percent(int percent) { return Below(100) < static_cast<uint64_t>(percent); }

    template <typename T, size_t N> const T& Pick(const T (&items)[N]) { return items[Below(N)]; }
    template <typename T> const T& Pick(const std::vector<T>& items)
    {
        return items[Below(items.size())];
    }

  private:
    uint64_t state_;
};

} // namespace pivek::tripgen
