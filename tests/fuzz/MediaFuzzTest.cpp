// The sound, video and image readers, the ad networks' settings and skin styles under crafted and
// fuzzed files: headers are never trusted for an allocation or a size, a stream with nothing in it
// ends, and every read ends quickly without a crash.
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "Mutator.h"
#include "support/GameFixture.h"
#include "platform/audio/VorbisFile.h"
#include "platform/render/PixelImage.h"
#include "platform/video/TheoraFile.h"
#include "player/CharacterSkin.h"
#include "services/ads/AdNetworksConfig.h"
#include "support/OggPages.h"

using namespace engine;

namespace {

class MediaFuzz : public test::GameFixture {
protected:
    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::string path = (dir.path / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Decodes a sound file; answers whether it gave samples, and checks it took neither long nor more
    // than the decoded cap.
    bool Decodes(const std::string& bytes, const std::string& what, std::string* error = nullptr) {
        const auto start = std::chrono::steady_clock::now();
        std::string why;
        std::optional<PcmSound> pcm;
        EXPECT_NO_THROW(pcm = DecodeVorbisFile(Write("sound.ogg", bytes), &why)) << what;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << what;
        if (pcm) EXPECT_LE(pcm->samples.size(), static_cast<size_t>(2 * kMaxDecodedFrames)) << what;
        else EXPECT_FALSE(why.empty()) << what;
        if (error) *error = why;
        return pcm.has_value();
    }
    test::TempDir dir;
};

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// A big-endian field of `bytes` bytes at `at` of a page's body.
void PutBigEndian(test::OggPage& page, size_t at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        page.bytes[page.BodyStart() + at + i] = static_cast<char>((value >> (8 * (bytes - 1 - i))) & 0xff);
}

// The PNG's width and height set in its header, the chunk's checksum made good again.
std::string PngSized(std::string png, uint32_t width, uint32_t height) {
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<char>((width >> (24 - 8 * i)) & 0xff);
        png[20 + i] = static_cast<char>((height >> (24 - 8 * i)) & 0xff);
    }
    uint32_t crc = 0xffffffffu;
    for (size_t i = 12; i < 29; ++i) {  // "IHDR" and its 13 bytes
        crc ^= static_cast<uint8_t>(png[i]);
        for (int k = 0; k < 8; ++k) crc = crc & 1 ? (crc >> 1) ^ 0xedb88320u : crc >> 1;
    }
    crc ^= 0xffffffffu;
    for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<char>((crc >> (24 - 8 * i)) & 0xff);
    return png;
}

}  // namespace

// Vorbis headers claiming rates and lengths no file has, a stream of headers alone, garbage after
// good headers: each is refused with a reason instead of an allocation of gigabytes or silence.
TEST_F(MediaFuzz, SoundHeadersAreNotTrusted) {
    const std::string original = test::ReadText(std::string(FD_ASSET_DIR) + "/audio/jump.ogg");
    const std::vector<test::OggPage> pages = test::SplitOgg(original);
    ASSERT_GE(pages.size(), 3u);
    ASSERT_TRUE(Decodes(original, "the shipped file"));

    struct Case {
        const char* name;
        uint32_t rate;       // 0: as it is
        int64_t lastGranule;  // 0: as it is
        const char* reason;
    };
    for (const Case& c : {Case{"a rate of 0", 1, 0, "sample rate"}, Case{"a rate of 2^31-1", 0x7fffffff, 0, "sample rate"},
                          Case{"a rate of 400 kHz", 400000, 0, "sample rate"},
                          Case{"a length of 2^62", 0, int64_t{1} << 62, nullptr},
                          Case{"both at once", 0x7fffffff, int64_t{1} << 40, "sample rate"}}) {
        std::vector<test::OggPage> crafted = pages;
        if (c.rate) {
            for (int i = 0; i < 4; ++i)
                crafted[0].bytes[crafted[0].BodyStart() + 12 + i] = static_cast<char>((c.rate >> (8 * i)) & 0xff);
            crafted[0].Seal();
        }
        if (c.lastGranule) {
            crafted.back().SetGranule(c.lastGranule);
            crafted.back().Seal();
        }
        std::string error;
        const bool decoded = Decodes(test::JoinOgg(crafted), c.name, &error);
        if (!c.reason) continue;  // the decoder's own bound on the length may play it: never past the cap
        EXPECT_FALSE(decoded) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }

    std::vector<test::OggPage> headers = test::HeaderPages(pages);
    ASSERT_FALSE(headers.empty());
    headers.back().SetEndOfStream();
    headers.back().Seal();
    EXPECT_FALSE(Decodes(test::JoinOgg(headers), "headers and no samples"));
    std::string garbage = test::JoinOgg(test::HeaderPages(pages));
    for (int i = 0; i < 4000; ++i) garbage += static_cast<char>(i * 37 % 251);
    EXPECT_FALSE(Decodes(garbage, "good headers, then garbage"));
}

TEST_F(MediaFuzz, SoundFilesCutAndFlipped) {
    const std::string original = test::ReadText(std::string(FD_ASSET_DIR) + "/audio/jump.ogg");
    fuzz::Mutator m(fuzz::Seed());
    const int n = fuzz::Iterations(150);
    for (int i = 0; i < n; ++i) {
        std::string bytes = original;
        std::string what;
        if (m.Below(2) == 0) {
            const int at = m.Below(static_cast<int>(bytes.size()));
            bytes.resize(static_cast<size_t>(at));
            what = "cut at " + std::to_string(at);
        } else {
            // Flipped bytes with the page checksums made good, so the decoder sees them.
            std::vector<test::OggPage> pages = test::SplitOgg(bytes);
            test::OggPage& page = pages[static_cast<size_t>(m.Below(static_cast<int>(pages.size())))];
            const size_t at = page.BodyStart() + static_cast<size_t>(m.Below(static_cast<int>(page.bytes.size() - page.BodyStart())));
            page.bytes[at] = static_cast<char>(m.Below(256));
            page.Seal();
            bytes = test::JoinOgg(pages);
            what = "byte " + std::to_string(at) + " of a page changed";
        }
        Decodes(bytes, "case " + std::to_string(i) + ": " + what);
    }
}

// Theora headers sizing frames past what the game draws, or with no picture, are refused before a
// frame is decoded; fuzzed video files end their reads without a crash.
TEST_F(MediaFuzz, VideoPictureSizesAndFuzzedFiles) {
    const std::string original = test::ReadText(std::string(FD_ASSET_DIR) + "/video/promo_1.ogv");
    const std::vector<test::OggPage> pages = test::SplitOgg(original);
    ASSERT_FALSE(pages.empty());
    struct Case {
        uint32_t width, height;
        const char* reason;
    };
    for (const Case& c : {Case{8192, 8192, "larger than 4096"}, Case{4112, 64, "larger than 4096"}, Case{64, 0, ""}}) {
        std::vector<test::OggPage> crafted = pages;
        PutBigEndian(crafted[0], 10, (c.width + 15) / 16, 2);
        PutBigEndian(crafted[0], 12, (c.height + 15) / 16, 2);
        PutBigEndian(crafted[0], 14, c.width, 3);
        PutBigEndian(crafted[0], 17, c.height, 3);
        crafted[0].Seal();
        std::string error;
        EXPECT_EQ(TheoraFile::FromBytes(Bytes(test::JoinOgg(crafted)), error), nullptr) << c.width << "x" << c.height;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.width << "x" << c.height << ": " << error;
    }

    fuzz::Mutator m(fuzz::Seed());
    const int n = fuzz::Iterations(20);
    const std::string head = original.substr(0, std::min<size_t>(original.size(), 40000));
    for (int i = 0; i < n; ++i) {
        std::string what;
        std::string bytes = head;
        if (m.Below(2) == 0) {
            bytes.resize(static_cast<size_t>(m.Below(static_cast<int>(bytes.size()))));
            what = "cut";
        } else {
            std::vector<test::OggPage> p = test::SplitOgg(bytes);
            test::OggPage& page = p[static_cast<size_t>(m.Below(static_cast<int>(std::min<size_t>(p.size(), 4))))];
            page.bytes[page.BodyStart() + static_cast<size_t>(m.Below(static_cast<int>(page.bytes.size() - page.BodyStart())))] =
                static_cast<char>(m.Below(256));
            page.Seal();
            bytes = test::JoinOgg(p);
            what = "a header byte changed";
        }
        const auto start = std::chrono::steady_clock::now();
        std::string error;
        std::unique_ptr<TheoraFile> file;
        EXPECT_NO_THROW(file = TheoraFile::FromBytes(Bytes(bytes), error)) << what;
        std::vector<uint8_t> rgba;
        for (int f = 0; file && f < 3 && file->NextFrame(rgba); ++f) {
            EXPECT_LE(file->Width(), 4096);
            EXPECT_EQ(rgba.size(), static_cast<size_t>(file->Width()) * file->Height() * 4);
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << what;
    }
}

// A PNG whose header claims more than 4096 pixels a side is refused, naming the file, before any
// pixel is decoded; fuzzed PNGs give an image or an error.
TEST_F(MediaFuzz, ImageSizesAndFuzzedImages) {
    const std::string original = test::ReadText(std::string(FD_ASSET_DIR) + "/sprites/digit_1.png");
    for (const auto& [w, h] : {std::pair<uint32_t, uint32_t>{16384, 16384}, {4097, 8}, {8, 100000}}) {
        const std::string path = Write("huge.png", PngSized(original, w, h));
        std::string error;
        EXPECT_FALSE(PixelImage::Load(path, error)) << w << "x" << h;
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find("larger than 4096"), std::string::npos) << error;
    }
    fuzz::Mutator m(fuzz::Seed());
    for (int i = 0; i < fuzz::Iterations(100); ++i) {
        std::string what;
        const std::string bytes = m.Mutate(original, what);
        std::string error;
        std::optional<PixelImage> image;
        EXPECT_NO_THROW(image = PixelImage::Load(Write("fuzzed.png", bytes), error)) << what;
        if (image) EXPECT_EQ(image->pixels.size(), static_cast<size_t>(image->width) * image->height * 4) << what;
        else EXPECT_FALSE(error.empty()) << what;
    }
}

// Every member of the ad networks' settings and every proportion of a skin style given every kind
// of value: what is read is in range, never a number that is not finite.
TEST_F(MediaFuzz, AdSettingsAndSkinStylesStayInRange) {
    std::string error;
    const std::string adsText = test::ReadText(std::string(FD_ASSET_DIR) + "/config/ads_networks.json");
    const Json ads = *ParseJson(adsText, error);
    std::vector<std::string> places;
    fuzz::Mutator::Places(ads, "", places);
    for (const std::string& place : places)
        for (const std::string& value : fuzz::Replacements()) {
            const std::string text = fuzz::Mutator::WithValueAt(ads, place, value);
            const std::optional<Json> j = ParseJson(text, error);
            if (!j) continue;
            const AdNetworksConfig c = AdNetworksConfig::FromJson(*j, "ads_networks.json");
            const std::string what = value + " at " + place;
            EXPECT_TRUE(c.interstitialCloseAfter >= 0 && c.interstitialCloseAfter <= 600) << what;
            EXPECT_TRUE(c.rewardedLength >= 0 && c.rewardedLength <= 600) << what;
            for (const AdNetworkBehaviour* n : {&c.networkA, &c.networkB, &c.networkC}) {
                EXPECT_TRUE(n->fillRate >= 0 && n->fillRate <= 1) << what;
                EXPECT_TRUE(n->unshowableRate >= 0 && n->unshowableRate <= 1) << what;
                EXPECT_TRUE(n->loadDelay >= 0 && n->loadDelay <= 600) << what;
            }
        }

    const test::TempDir assets;
    std::filesystem::copy(FD_ASSET_DIR, assets.path, std::filesystem::copy_options::recursive);
    Assets::SetRoot(assets.str());
    const char* lengths[] = {"height", "shoulderWidth", "hipWidth", "upperArm", "lowerArm", "hand",
                             "upperLeg", "lowerLeg", "ankleHeight", "foot", "headSize"};
    Json style = *ParseJson(test::ReadText(std::string(FD_ASSET_DIR) + "/characters/skin_00.json"), error);
    for (const char* length : lengths)
        for (const char* value : {"1e30", "3.4e38", "0", "-1", "1e39"}) {
            std::ofstream(assets.path / "characters/skin_00.json")
                << fuzz::Mutator::WithValueAt(style, std::string("/proportions/") + length, value);
            Assets::SetRoot(assets.str());  // forgets the skins read
            Debug::Clear();
            const std::shared_ptr<const CharacterSkin> skin = CharacterSkin::Load("characters/skin_00");
            // A skin with a bad field is left out (the game wears another), named with the field.
            const std::string what = std::string(length) + " " + value;
            bool named = false;
            for (const std::string& l : Debug::Lines()) named |= l.find(std::string("'") + length + "'") != std::string::npos;
            EXPECT_TRUE(named) << what;
            if (!skin) continue;
            const HumanoidProportions& p = skin->style.proportions;
            for (const float v : {p.height, p.shoulderWidth, p.hipWidth, p.upperArm, p.lowerArm, p.hand, p.upperLeg,
                                  p.lowerLeg, p.ankleHeight, p.foot, p.headSize})
                EXPECT_TRUE(v >= 0.01f && v <= 5.0f) << what << ": " << v;
        }
    Assets::SetRoot(FD_ASSET_DIR);
}
