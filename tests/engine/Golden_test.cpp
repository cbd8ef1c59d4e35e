// The verifications' results pinned bit for bit: the grid of golden/verifiche.txt run again through
// today's engine must give every line of the stored file. The file is made by the program
// engine_golden and stored by scripts/rigenera-golden, a deliberate step of its own: a test run
// never writes it. When a change of results is meant, regenerate it and review its diff.
#include "Golden.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// The first word (blank-separated) where two lines part, each side's: a long line's difference at a glance.
std::string PrimaDifferenza(const std::string& a, const std::string& b) {
    std::istringstream x(a), y(b);
    std::string p, q;
    while (true) {
        const bool hx = static_cast<bool>(x >> p), hy = static_cast<bool>(y >> q);
        if (!hx && !hy) return "(in the blanks)";
        if (!hx || !hy || p != q) return (hx ? p : "(end)") + " against " + (hy ? q : "(end)");
    }
}

TEST(Golden, EveryResultOfTheVerificationsIsTheStoredOneToTheBit) {
    std::ifstream file(CAPREO_GOLDEN_VERIFICHE);
    ASSERT_TRUE(file) << "cannot read " << CAPREO_GOLDEN_VERIFICHE;
    std::vector<std::string> stored;
    for (std::string line; std::getline(file, line);) stored.push_back(line);

    const std::vector<std::string> now = golden::RigheVerifiche();
    int shown = 0, differ = 0;
    for (std::size_t i = 0; i < std::max(stored.size(), now.size()); ++i) {
        const std::string* a = i < stored.size() ? &stored[i] : nullptr;
        const std::string* b = i < now.size() ? &now[i] : nullptr;
        if (a && b && *a == *b) continue;
        ++differ;
        if (shown++ < 5)
            ADD_FAILURE() << "line " << i + 1 << " differs: "
                          << (a && b ? PrimaDifferenza(*a, *b) : std::string("one side has no such line"))
                          << "\n  stored: " << (a ? *a : "(none)")
                          << "\n  now:    " << (b ? *b : "(none)");
    }
    EXPECT_EQ(differ, 0) << differ << " of " << stored.size() << " stored lines differ (" << now.size()
                         << " made now); if the change is meant, run scripts/rigenera-golden and review the diff";
}

} // namespace
