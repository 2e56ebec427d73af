#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorindale {
namespace {

std::optional<std::string> answerTo(std::vector<const char*> arguments)
{
    arguments.insert(arguments.begin(), "quorindale");
    return commandLineAnswer(static_cast<int>(arguments.size()), arguments.data());
}

TEST(CommandLine, VersionAndHelpAreAnsweredAndAnythingElseStartsTheGame)
{
    const std::optional<std::string> version = answerTo({"--version"});
    ASSERT_TRUE(version);
    EXPECT_EQ(*version, "Quorindale 2.1\n");

    for (const char* ask : {"--help", "-h"}) {
        const std::optional<std::string> help = answerTo({ask});
        ASSERT_TRUE(help) << ask;
        // Both languages, and both options named in each.
        EXPECT_NE(help->find("کاربرد: quorindale [--help | --version]"), std::string::npos) << *help;
        EXPECT_NE(help->find("Usage: quorindale [--help | --version]"), std::string::npos) << *help;
        EXPECT_EQ(help->back(), '\n');
    }
    // Behind the toolkit's own options, still answered.
    EXPECT_EQ(answerTo({"-platform", "offscreen", "--version"}), version);

    // The toolkit's options and anything unknown start the game.
    for (const std::vector<const char*>& arguments :
         {std::vector<const char*>{}, {"-platform", "offscreen"}, {"--versions"}, {"version"}, {"-help-me"}})
        EXPECT_FALSE(answerTo(arguments)) << (arguments.empty() ? "(none)" : arguments.front());
}

} // namespace
} // namespace quorindale
