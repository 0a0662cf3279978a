/*
 * Covers the PIN from its format rule through its digest to the place the login reads it from.
 * Create makes a salted argon2id digest, Verify checks an entry against it, and the settings file
 * in the data folder can replace the digest set on the login component. Since digests of one PIN
 * differ, the tests compare through Verify and not by text.
 */
#include "editor/EditorLogin.h"
#include "editor/EditorSettingsFile.h"
#include "editor/PasswordDigest.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/FileStore.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

using namespace Game::Scripts::UI::Editors;

TEST(PasswordDigestTest, DigestIsSaltedAndVerifiesOnlyTheSamePin) {
    const std::string a = *PasswordDigest::Create("2468");
    const std::string b = *PasswordDigest::Create("2468");
    EXPECT_NE(a, b) << "salted";
    EXPECT_EQ(a.find("2468"), std::string::npos);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(a.rfind("$argon2id$", 0), 0u);
    EXPECT_TRUE(PasswordDigest::Verify(a, "2468"));
    EXPECT_TRUE(PasswordDigest::Verify(b, "2468"));
    // An empty entry, one digit short, one digit too many, and a changed last digit.
    for (const char* wrong : {"", "246", "24680", "2469"})
        EXPECT_FALSE(PasswordDigest::Verify(a, wrong)) << wrong;
    // Text that is not a digest is refused like a wrong PIN, even with the right prefix.
    for (const char* digest : {"", "2468", "$argon2id$garbage"})
        EXPECT_FALSE(PasswordDigest::Verify(digest, "2468")) << digest;
}

TEST(PasswordDigestTest, OnlyFourToTwelveDigitsAreAPin) {
    // Both limits count as valid: 4 and 12 digits pass, 3 and 13 fail.
    for (const char* good : {"1234", "000000000000"}) EXPECT_TRUE(PasswordDigest::IsValidPin(good)) << good;
    for (const char* bad : {"", "123", "1234567890123", "12a4", "12 34", "-1234"})
        EXPECT_FALSE(PasswordDigest::IsValidPin(bad)) << bad;
}

TEST(PasswordDigestTest, DataFolderOverrideWinsOverTheSceneDigest) {
    TempFolder data;
    DataFolder::SetRoot(data.path());
    TestWorld world;
    ASSERT_TRUE(FileStore::WriteAllText(EditorSettingsFile::kFileName, R"({"other": 1})"));
    EXPECT_FALSE(EditorSettingsFile::ReadPasswordDigest()) << "no password key";
    ASSERT_TRUE(EditorSettingsFile::WritePasswordDigest(*PasswordDigest::Create("9999")));
    // The write merges its key into the file, so settings stored by others stay.
    EXPECT_NE(FileStore::ReadAllText(EditorSettingsFile::kFileName)->find("\"other\""), std::string::npos);

    SceneObject* object = world.Create("Login");
    object->SetActive(false);
    auto* login = object->AddComponent<EditorLogin>();
    login->password = *PasswordDigest::Create("1111");
    // Activation is when the file's digest replaces the one assigned above.
    object->SetActive(true);
    EXPECT_TRUE(PasswordDigest::Verify(login->password, "9999"));
    DataFolder::ResetRoot();
}

}  // namespace
}  // namespace engine::testing
