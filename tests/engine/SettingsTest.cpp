/*
 * Checks how JSON text turns into a Settings value and what is reported when it cannot. The tests
 * pass text to Settings::Parse, or a path to Settings::Load, then look at the returned fields, the
 * error string and the lines added to the engine's debug log. Problems come in two kinds:
 * malformed text or a bad value fills the error, while an unknown key only logs a warning and
 * leaves the error empty. Messages name the key by its path, keep secrets out and stay short
 * however large the input is.
 */
#include <gtest/gtest.h>

#include "engine/Log.hpp"
#include "engine/Settings.hpp"

using engine::Settings;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    // This silences the echo only: lines are still recorded, and the warning tests rely on that
    // when they count and read them.
    void SetUp() override { engine::Debug::SetEcho(false); }
};

TEST_F(SettingsTest, DefaultsHaveNoSecrets) {
    // An empty object is valid input, and a null error pointer is accepted by callers that do not
    // want the message.
    Settings s = Settings::Parse("{}", nullptr);
    EXPECT_EQ(s.timeApiKey, "");
    EXPECT_EQ(s.devAccessCode, "");
    EXPECT_EQ(s.timeEndpoint, "");
    EXPECT_DOUBLE_EQ(s.requestTimeoutSeconds, 5.0);
    EXPECT_FLOAT_EQ(s.ads.fillRate, 1.0f);
    EXPECT_FLOAT_EQ(s.ads.adLengthSeconds, 15.0f);  // as long as a real rewarded ad
    EXPECT_DOUBLE_EQ(s.ads.revenue, 0.01);
    EXPECT_FALSE(s.ads.interstitials.has_value());  // the platform decides
}

TEST_F(SettingsTest, ReadsEveryKeyAndKeepsRemoteValuesAsText) {
    std::string error;
    Settings s = Settings::Parse(R"({
        "timeEndpoint": "https://time.example/now", "timeApiKey": "k-123", "requestTimeoutSeconds": 2.5,
        "devAccessCode": "7777", "ads": {"fillRate": 0.25, "adLengthSeconds": 3, "revenue": 0.5,
        "interstitials": true},
        "remoteConfig": {"randItemAdCdSec": 300, "ratio": 0.5, "on": true, "name": "abc"},
        "fontPath": "/f.ttf", "privacyPolicyUrl": "https://p.example"})",
                                 &error);
    // Stops here on failure, since a failed parse gives defaults and every check below would then
    // fail with a less useful message.
    ASSERT_EQ(error, "");
    EXPECT_EQ(s.timeEndpoint, "https://time.example/now");
    EXPECT_EQ(s.timeApiKey, "k-123");
    EXPECT_DOUBLE_EQ(s.requestTimeoutSeconds, 2.5);
    EXPECT_EQ(s.devAccessCode, "7777");
    EXPECT_FLOAT_EQ(s.ads.fillRate, 0.25f);
    EXPECT_FLOAT_EQ(s.ads.adLengthSeconds, 3.0f);
    EXPECT_DOUBLE_EQ(s.ads.revenue, 0.5);
    // An empty optional compares unequal to true, so this line checks both that the key was read
    // and which value it had.
    EXPECT_EQ(s.ads.interstitials, true);
    EXPECT_EQ(s.RemoteInt("randItemAdCdSec", 1), 300);
    EXPECT_DOUBLE_EQ(s.RemoteFloat("ratio"), 0.5);
    // Remote values are kept as text, so the JSON boolean true reads back as the four letters
    // "true", while RemoteInt and RemoteFloat convert on request.
    EXPECT_EQ(s.RemoteString("on"), "true");
    EXPECT_EQ(s.RemoteString("name"), "abc");
    EXPECT_EQ(s.RemoteInt("name", 9), 9);  // not a number: the default
    EXPECT_EQ(s.RemoteInt("missing", 4), 4);
    EXPECT_EQ(s.fontPath, "/f.ttf");
    EXPECT_EQ(s.privacyPolicyUrl, "https://p.example");
}

TEST_F(SettingsTest, BadFilesFailWithoutShowingValues) {
    // The wrong-type cases put the secret itself in the badly typed value, e.g. 12345 for
    // timeApiKey, so a message that quoted the offending value would be caught by the searches
    // below.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"timeApiKey": 12345})", "timeApiKey must be a string"},
        {R"({"devAccessCode": ["s3cr3t"]})", "devAccessCode must be a string"},
        {R"({"ads": {"fillRate": 1.5}})", "ads.fillRate must be from 0 to 1"},
        {R"({"ads": 3})", "ads must be an object"},
        {R"({"requestTimeoutSeconds": "5"})", "requestTimeoutSeconds must be a number"},
        {R"({"ads": {"interstitials": 1}})", "ads.interstitials must be true or false"},
        {R"({"remoteConfig": {"x": {"y": 1}}})", "remoteConfig.x must be a string, number or true/false"},
        {R"([1, 2])", "must be a JSON object"},
        {R"({"timeApiKey": "s3cr3t" )", "not valid JSON"},
    };
    for (const auto& [text, expected] : cases) {
        std::string error;
        Settings s = Settings::Parse(text, &error, "cfg.json");
        // A search rather than an equality check, because the invalid JSON message goes on with
        // the byte position and key path after the expected part.
        EXPECT_NE(error.find("cfg.json: " + expected), std::string::npos) << text << " -> " << error;
        EXPECT_EQ(error.find("s3cr3t"), std::string::npos) << error;
        EXPECT_EQ(error.find("12345"), std::string::npos) << error;
        EXPECT_EQ(s.timeApiKey, "");  // a failed load gives the defaults
    }
}

TEST_F(SettingsTest, UnknownKeysAreWarnedByNameOnly) {
    // The log is shared by the whole process and may already hold lines from earlier tests, so
    // only the growth from this count means anything.
    const size_t before = engine::Debug::LineCount();
    std::string error;
    Settings::Parse(R"({"timeApiKei": "s3cr3t"})", &error, "cfg.json");
    EXPECT_EQ(error, "");
    // Must be an ASSERT: without a new line, the last line read next would belong to something
    // else, or at(0) would throw on an empty list.
    ASSERT_EQ(engine::Debug::LineCount(), before + 1);
    const std::string line = engine::Debug::LastLines(1).at(0);
    EXPECT_NE(line.find("timeApiKei"), std::string::npos);
    EXPECT_EQ(line.find("s3cr3t"), std::string::npos);
}

// The parser itself refuses numbers beyond a double; that must end as an error naming the key, not
// as an exception out of the start-up.
TEST_F(SettingsTest, NumbersBeyondADoubleNameTheirKeyNeverTheValue) {
    // The number error takes precedence over type errors: devAccessCode should be a string and
    // remoteConfig.k may not be an array, yet both report the range. Array positions count from 0,
    // so 1e999 after 1 and {"a": 2} is k[2], and a bare number with no key is called "a value".
    // The last case is 45 bytes long and breaks off, so the error is placed one past the end, at
    // byte 46.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"requestTimeoutSeconds": 1e999})", "requestTimeoutSeconds holds a number out of range"},
        {R"({"typo": -1e400})", "typo holds a number out of range"},
        {R"({"devAccessCode": 9e99999})", "devAccessCode holds a number out of range"},
        {R"({"fontPath": "", "ads": {"fillRate": 1, "revenue": 1e400}})",
         "ads.revenue holds a number out of range"},
        {R"({"remoteConfig": {"k": [1, {"a": 2}, 1e999]}})", "remoteConfig.k[2] holds a number out of range"},
        {R"(1e999)", "a value holds a number out of range"},
        {R"({"timeApiKey": "s3cr3t", "ads": {"fillRate": })",
         "not valid JSON (near byte 46, at ads.fillRate)"},
    };
    for (const auto& [text, expected] : cases) {
        std::string error;
        // Declared outside the macro because ASSERT_NO_THROW runs its statement in a block of its
        // own, and the fields are read after it.
        Settings s;
        ASSERT_NO_THROW(s = Settings::Parse(text, &error, "cfg.json")) << text;
        EXPECT_EQ(error, "cfg.json: " + expected) << text;
        for (const char* value : {"1e999", "1e400", "9e99999", "s3cr3t"})
            EXPECT_EQ(error.find(value), std::string::npos) << error;
        EXPECT_DOUBLE_EQ(s.requestTimeoutSeconds, 5.0);  // the defaults
    }
}

TEST_F(SettingsTest, NumbersOutsideTheirRangeAreRefused) {
    // These numbers all fit a double, so the parser accepts them and the per-key limits must
    // refuse them. 1e308 is just below the largest double, and the two long integers are the
    // largest unsigned and the smallest signed 64-bit values, which must not wrap into range when
    // converted.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"requestTimeoutSeconds": 1e308})", "requestTimeoutSeconds must be from 0.1 to 600"},
        {R"({"requestTimeoutSeconds": -1e308})", "requestTimeoutSeconds must be from 0.1 to 600"},
        {R"({"ads": {"adLengthSeconds": 18446744073709551615}})",
         "ads.adLengthSeconds must be from 0 to 3600"},
        {R"({"ads": {"revenue": -9223372036854775808}})", "ads.revenue must be from 0 to 1e+06"},
    };
    for (const auto& [text, expected] : cases) {
        std::string error;
        Settings::Parse(text, &error, "cfg.json");
        EXPECT_EQ(error, "cfg.json: " + expected) << text;
    }
}

TEST_F(SettingsTest, UnknownAdKeysAreWarnedToo) {
    const size_t before = engine::Debug::LineCount();
    std::string error;
    Settings s = Settings::Parse(R"({"ads": {"fillRate": 0.5, "filRate": 0.1}})", &error, "cfg.json");
    EXPECT_EQ(error, "");
    // The misspelled neighbour neither stops the parse nor overwrites the correct key: fillRate
    // stays 0.5, not 0.1.
    EXPECT_FLOAT_EQ(s.ads.fillRate, 0.5f);
    ASSERT_EQ(engine::Debug::LineCount(), before + 1);
    EXPECT_EQ(engine::Debug::LastLines(1).at(0), "warning: cfg.json: unknown setting 'ads.filRate' ignored");
}

TEST_F(SettingsTest, HugeKeyNamesAreCutInMessages) {
    // The key name is the one part of the input that messages do repeat, so its length has to be
    // capped; the message gives the full byte count instead.
    const std::string key(5'000'000, 'k');
    const size_t before = engine::Debug::LineCount();
    std::string error;
    Settings::Parse("{\"" + key + "\": 1}", &error, "cfg.json");
    ASSERT_EQ(engine::Debug::LineCount(), before + 1);
    const std::string line = engine::Debug::LastLines(1).at(0);
    EXPECT_LT(line.size(), 200u);
    EXPECT_NE(line.find("(5000000 bytes)"), std::string::npos) << line;

    // The same cap must hold on the error path, reached here with null, which is not an accepted
    // remote value.
    Settings::Parse("{\"remoteConfig\": {\"" + key + "\": null}}", &error, "cfg.json");
    EXPECT_LT(error.size(), 200u);
    EXPECT_NE(error.find("(5000000 bytes) must be a string"), std::string::npos) << error;
}

// Files nested a million deep (a broken generator, a hostile file) fail with a short message.
TEST_F(SettingsTest, DeeplyNestedFilesFailWithAShortMessage) {
    // A parser, checker or destructor that recursed once per level could exhaust the stack at this
    // depth, which would end the process rather than throw. The closed variants are valid JSON, so
    // they get past parsing and test the type checks and the clean-up of the nested value.
    const std::string open(1'000'000, '['), close(1'000'000, ']');
    std::string objects;
    // Five bytes per level times 200,000 levels gives 1,000,000 bytes, so the unclosed text is
    // reported at byte 1000001, as for the unclosed brackets.
    for (int i = 0; i < 200'000; ++i) objects += "{\"a\":";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {open, "not valid JSON (near byte 1000001, at [0][0][0]"},
        {open + close, "must be a JSON object"},
        {R"({"remoteConfig": {"k": )" + open + close + "}}",
         "remoteConfig.k must be a string, number or true/false"},
        {R"({"ads": )" + open + close + "}", "ads must be an object"},
        {objects, "not valid JSON (near byte 1000001, at a.a.a.a"},
    };
    for (const auto& [text, expected] : cases) {
        std::string error;
        ASSERT_NO_THROW(Settings::Parse(text, &error, "cfg.json")) << expected;
        // Failure output is cut to 300 characters so that an overlong message does not flood the
        // test log.
        EXPECT_NE(error.find("cfg.json: " + expected), std::string::npos) << error.substr(0, 300);
        EXPECT_LT(error.size(), 300u) << error.substr(0, 300);
    }
}

TEST_F(SettingsTest, MissingFileIsAnError) {
    std::string error;
    Settings::Load("/nonexistent/settings.json", &error);
    EXPECT_EQ(error, "/nonexistent/settings.json: no such file");
}

}  // namespace
