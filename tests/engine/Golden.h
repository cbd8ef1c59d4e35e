#pragma once
// The golden file of the verifications: every joint of a fixed grid run through the verifications
// of its kind, and everything each run left behind, written bit for bit. The test compares it with
// the stored file; engine_golden prints it, and scripts/rigenera-golden stores what it prints.
#include <string>
#include <vector>

namespace golden {

// The file's lines, without line ends: a header of comments, then one line per joint and
// verification. Runs the engine in-process; needs the engine loadable and no real message boxes
// (it scripts them itself).
std::vector<std::string> RigheVerifiche();

} // namespace golden
