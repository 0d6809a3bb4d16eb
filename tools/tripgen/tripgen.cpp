// tripgen: writes generated trips, one per line as pivek-calc reads them (ten
// texts separated by TAB, in the order of the window's rows). Every file is
// drawn from fixed seeds and is the same on every run.
//
//   tripgen bench [--count N] [--seed S]   everyday trips for the benchmarks
//   tripgen web [--count N] [--seed S]     everyday trips for the web page's test
//   tripgen xplat                          the cross-platform trip file, all sections
//   tripgen xplat --section NAME           one section of it
//   tripgen xplat --list                   the names of its sections
//   tripgen --list                         the names of the profiles

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "everyday.h"
#include "profiles.h"
#include "sections.h"

using namespace pivek::tripgen;

namespace {

constexpr std::string_view kUsage = "usage: tripgen bench|web [--count N] [--seed S]\n"
                                    "       tripgen xplat [--section NAME | --list]\n"
                                    "       tripgen --list\n";

int Usage()
{
    std::fputs(kUsage.data(), stderr);
    return 2;
}

// A whole number of the full text, decimal or 0x...
bool ParseNumber(const char* text, unsigned long long& value)
{
    if (*text == '\0' || *text == '-') return false;
    char* end = nullptr;
    value = std::strtoull(text, &end, 0);
    return *end == '\0';
}

int WriteEveryday(const EverydayProfile& profile, int argc, char** argv)
{
    unsigned long long count = static_cast<unsigned long long>(profile.count);
    unsigned long long seed = profile.seed;
    for (int i = 2; i < argc; i += 2) {
        const std::string_view option = argv[i];
        if (i + 1 >= argc) return Usage();
        unsigned long long* target = option == "--count"  ? &count
                                     : option == "--seed" ? &seed
                                                          : nullptr;
        if (target == nullptr || !ParseNumber(argv[i + 1], *target)) return Usage();
    }
    EverydayTrips trips(seed);
    TripWriter out;
    std::string line;
    for (unsigned long long i = 0; i < count; ++i) {
        line.clear();
        trips.AppendTrip(line);
        out.Raw(line);
    }
    return out.Flush() ? 0 : 1;
}

int WriteCrossPlatform(int argc, char** argv)
{
    if (argc == 3 && std::string_view(argv[2]) == "--list") {
        for (const Section& s : CrossPlatformSections()) {
            std::printf("%.*s\n", int(s.name.size()), s.name.data());
        }
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    std::string_view only;
    if (argc == 4 && std::string_view(argv[2]) == "--section") {
        only = argv[3];
    } else if (argc != 2) {
        return Usage();
    }
    bool found = false;
    TripWriter out;
    for (const Section& s : CrossPlatformSections()) {
        if (!only.empty() && only != s.name) continue;
        found = true;
        s.write(out);
    }
    if (!found) {
        std::fprintf(stderr, "tripgen: no section named '%s'\n", argv[3]);
        return 2;
    }
    return out.Flush() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) return Usage();
    const std::string_view profile = argv[1];
    if (profile == "--list" && argc == 2) {
        for (const EverydayProfile& p : kEverydayProfiles) {
            std::printf("%-6.*s %.*s\n", int(p.name.size()), p.name.data(), int(p.purpose.size()),
                        p.purpose.data());
        }
        std::printf("xplat  the cross-platform trip file (tests/xplat)\n");
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (profile == "xplat") return WriteCrossPlatform(argc, argv);
    for (const EverydayProfile& p : kEverydayProfiles) {
        if (profile == p.name) return WriteEveryday(p, argc, argv);
    }
    return Usage();
}
