// One exit code per outcome of a state command, whichever command ran it:
// enable and check-config, say, did not agree on a command that was never
// started (2 and 3).
#include "cli/CliExit.h"
#include "cli/PortSteps.h"

#include <gtest/gtest.h>

using namespace tavin;

namespace {

TEST(StateExitCodes, OneCodePerOutcome) {
    const std::pair<CommandOutcome, int> cases[] = {
        {CommandOutcome::Ok, kExitOk},
        {CommandOutcome::Refused, kExitRefused},
        {CommandOutcome::Invalid, kExitRefused},
        {CommandOutcome::Declined, kExitNoAnswer},
        {CommandOutcome::TimedOut, kExitNoAnswer},
        {CommandOutcome::Cancelled, kExitNoAnswer},
        {CommandOutcome::Pending, kExitNoAnswer},
        {CommandOutcome::None, kExitNoAnswer},
    };
    for (const auto& [outcome, code] : cases) {
        EXPECT_EQ(ExitCodeOf(outcome), code) << static_cast<int>(outcome);
    }
}

} // namespace
