/*
 * Checks how the signed-in wallet account is kept in PlayerPrefs: what an empty store reads as,
 * the order in which keys are written and deleted, and when a saved record counts as an account of
 * a given wallet. The fixture points the prefs at a temporary folder and records each change
 * through the listener, so tests can compare order as well as values.
 */
#include "wallet/WalletPrefs.h"

#include "platform/PlayerPrefs.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using velmora::WalletPrefs;
using velmora::platform::PlayerPrefs;

namespace {

class WalletPrefsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlayerPrefs::SetFile(mFolder.Path() / "prefs.json");
        WalletPrefs::SetChangeListener([this](std::string_view key, bool deleted) {
            changes.push_back(std::string(deleted ? "delete " : "set ") + std::string(key));
        });
    }
    // The listener captures this fixture, so it must be gone before the fixture is destroyed.
    void TearDown() override { WalletPrefs::SetChangeListener(nullptr); }

    std::vector<std::string> changes;

private:
    velmora::tests::TempFolder mFolder;
};

// The default kind alone is no account: "tp" is reported, yet IsAccountOf("tp") is false while
// name and key are empty.
TEST_F(WalletPrefsTest, NothingSavedReadsAsTokenPocketWithoutAnAccount)
{
    const WalletPrefs::Saved saved = WalletPrefs::Load();
    EXPECT_EQ(saved.wallet, "tp");
    EXPECT_EQ(saved.name, "");
    EXPECT_EQ(saved.publicKey, "");
    EXPECT_FALSE(saved.IsAccountOf("tp"));
}

TEST_F(WalletPrefsTest, SaveWritesKindNameKeyAndDeleteRemovesNameKeyKind)
{
    WalletPrefs::Save("nova", "a.player", "EOS6key");
    EXPECT_EQ(changes, (std::vector<std::string> { "set vlm_wallet", "set vlm_account_name", "set vlm_public_key" }));
    EXPECT_EQ(PlayerPrefs::GetString("vlm_wallet"), "nova");
    EXPECT_EQ(PlayerPrefs::GetString("vlm_account_name"), "a.player");
    EXPECT_EQ(PlayerPrefs::GetString("vlm_public_key"), "EOS6key");
    EXPECT_TRUE(WalletPrefs::Load().IsAccountOf("nova"));
    EXPECT_FALSE(WalletPrefs::Load().IsAccountOf("tp"));

    // Drops the three "set" entries, so the next comparison sees the deletions alone.
    changes.clear();
    WalletPrefs::Delete();
    EXPECT_EQ(changes,
        (std::vector<std::string> { "delete vlm_account_name", "delete vlm_public_key", "delete vlm_wallet" }));
    EXPECT_FALSE(PlayerPrefs::HasKey("vlm_wallet"));
    EXPECT_FALSE(PlayerPrefs::HasKey("vlm_account_name"));
    EXPECT_FALSE(PlayerPrefs::HasKey("vlm_public_key"));
}

TEST_F(WalletPrefsTest, AnAccountNeedsItsKindANameAndAKey)
{
    struct Case {
        WalletPrefs::Saved saved;
        bool usable;
    };
    // The kind is compared with its letter case, so "MEETONE" does not match "meetone".
    const Case cases[] = {
        { { "meetone", "a", "k" }, true },
        { { "meetone", "", "k" }, false },
        { { "meetone", "a", "" }, false },
        { { "tp", "a", "k" }, false },
        { { "MEETONE", "a", "k" }, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.saved.IsAccountOf("meetone"), c.usable) << c.saved.wallet << "/" << c.saved.name << "/" << c.saved.publicKey;
}

} // namespace
