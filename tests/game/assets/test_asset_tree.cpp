/*
 * Tests the built asset tree from two sides: a checker must find no problem in it, and must name
 * the problem once a private copy has been damaged in one place. The damaged cases copy the tree,
 * run one edit on the copy, then search the checker's lines for an expected piece of text. The
 * sound tests follow row numbers from table to table to a file, decode it with SDL_mixer and look
 * at its length, bytes and edges. The editing helpers write to whatever path they get, so they
 * must be given the fixture's copy and not BL_ASSET_DIR.
 */
#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/gl/GLTextureStore.h"
#include "engine/gl/RgbaImage.h"
#include "engine/sdl/PngWriter.h"
#include "tests/support/TempDir.h"
#include "tools/checkers/AssetChecker.h"

namespace fs = std::filesystem;

namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += "  " + l + "\n";
    return out;
}

// Reads in binary mode, so carriage returns survive. A file that cannot be opened gives an empty
// string rather than an error, which is why callers assert that the text is not empty.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the whole content and reports no failure. The folder must already exist, since opening
// a stream does not create one.
void spit(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// A private copy of the built tree that one case may break.
class CopiedTree : public ::testing::Test {
protected:
    void SetUp() override { fs::copy(BL_ASSET_DIR, dir_, fs::copy_options::recursive); }
    // Must stay declared before dir_, which is initialised from it: members are built in
    // declaration order.
    testsupport::TempDir tmp_{"bl_assets"};
    const fs::path dir_ = tmp_.path();
};

}   // namespace

TEST(AssetTree, BuiltTreeHoldsEverythingTheGameNames) {
    AssetChecker checker(BL_ASSET_DIR);
    auto problems = checker.check();
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << joined(problems);
}

// The art is drawn, never taken from a colour emoji font: neither the generator
// nor the build nor the package list names one.
TEST(ArtSources, NameNoEmojiFont) {
    const fs::path src = BL_SOURCE_DIR;
    std::vector<fs::path> files = {src / "scripts/setup-deps", src / "CMakeLists.txt", src / "tools/CMakeLists.txt"};
    // The iterator does not descend into subfolders, so scripts count when they lie directly in
    // this folder.
    for (const auto& e : fs::directory_iterator(src / "tools/genassets")) {
        if (e.path().extension() == ".py") files.push_back(e.path());
    }
    for (const fs::path& f : files) {
        std::string text = slurp(f);
        // Without this a missing file would pass, because an empty text contains no "emoji"
        // either.
        ASSERT_FALSE(text.empty()) << f;
        // The lambda takes unsigned char because std::tolower is undefined for negative values,
        // which bytes of non-ASCII text can be where char is signed.
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        EXPECT_EQ(text.find("emoji"), std::string::npos) << f << " names an emoji font";
    }
}

// One way to damage the tree and the report it must cause. The name becomes part of the test's
// name, so it has to be unique and made of letters, digits or underscores.
struct Breakage {
    const char* name;
    std::function<void(const fs::path&)> breakTree;
    const char* expected;   // a piece of the problem line that must be reported
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of Breakage. Without it the output would show the struct's raw bytes.
void PrintTo(const Breakage& b, std::ostream* os) {
    *os << b.name;
}

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from CopiedTree.
class BrokenTree : public CopiedTree, public ::testing::WithParamInterface<Breakage> {};

TEST_P(BrokenTree, IsReportedByName) {
    GetParam().breakTree(dir_);
    auto problems = AssetChecker(dir_).check();
    ASSERT_FALSE(problems.empty()) << "a broken tree passed";
    bool named = false;
    // One matching line is enough, since a single damage may cause further problems; those are
    // accepted and listed if the match fails.
    for (const auto& p : problems) named = named || p.find(GetParam().expected) != std::string::npos;
    EXPECT_TRUE(named) << "expected a problem naming \"" << GetParam().expected << "\", got:\n" << joined(problems);
}

// Cell `col` of data row `row` (after the header) of a table in the tree.
std::string tableCell(const fs::path& tree, const std::string& rel, int row, int col) {
    std::istringstream in(slurp(tree / rel));
    std::string line;
    // Reads row + 2 lines, the header included: for row 0 that is the header and then the first
    // data line, which stays in `line`.
    for (int k = 0; k <= row + 1 && std::getline(in, line); ++k) {
    }
    std::istringstream cells(line);
    std::string cell;
    // Splits at every comma, with no regard for quotes. The column must exist, because after the
    // last cell the loop just stops.
    for (int k = 0; k <= col && std::getline(cells, cell, ','); ++k) {
    }
    // With CRLF line ends the carriage return sticks to the last cell of a line; left there it
    // would spoil a file name built from the cell.
    if (!cell.empty() && cell.back() == '\r') cell.pop_back();
    return cell;
}

// A sound of the tree decoded to 16-bit stereo samples at 44.1 kHz.
class DecodedSounds : public ::testing::Test {
protected:
    static constexpr int RATE = 44100;
    // The device must be open before samples() runs, because Mix_LoadWAV converts what it loads to
    // the format of the opened device.
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(RATE, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    }
    void TearDown() override {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }
    static std::vector<int16_t> samples(const std::string& rel) {
        Mix_Chunk* chunk = Mix_LoadWAV((fs::path(BL_ASSET_DIR) / rel).string().c_str());
        // This is an EXPECT because an ASSERT cannot be used in a function that returns a value.
        // On failure the empty vector makes the callers' checks fail as well.
        EXPECT_NE(chunk, nullptr) << rel << ": " << Mix_GetError();
        if (!chunk) return {};
        // alen counts bytes, so it is halved to get 16-bit values, left and right interleaved.
        // They are copied out because abuf is released with the chunk.
        std::vector<int16_t> out(chunk->alen / sizeof(int16_t));
        std::memcpy(out.data(), chunk->abuf, out.size() * sizeof(int16_t));
        Mix_FreeChunk(chunk);
        return out;
    }
    // Divides by 2 for the two interleaved channels: 2646000 values are 1323000 stereo frames,
    // which at 44100 a second is 30 s.
    static double seconds(const std::vector<int16_t>& s) { return double(s.size()) / 2 / RATE; }
};

TEST_F(DecodedSounds, EachMusicTrackLoopsForHalfAMinuteAndMeetsItselfAtSilence) {
    for (const char* track : {"Music/battle_bgm.mp3", "Music/battle_bgm_crusade.mp3", "Music/battle_bgm_arena.mp3"}) {
        const std::vector<int16_t> s = samples(track);
        ASSERT_FALSE(s.empty()) << track;
        EXPECT_GE(seconds(s), 30.0) << track;
        // The loop jumps from the last sample to the first: within 1 ms of the
        // seam on both sides the sound stays under 2 % of full scale, so the
        // jump cannot click.
        const size_t edge = 2 * RATE / 1000;
        int loudest = 0;
        // edge is 88200 / 1000 = 88 interleaved values, 44 for each channel. One index walks
        // forward from the start and backward from the end.
        for (size_t k = 0; k < edge; ++k) {
            loudest = std::max({loudest, std::abs(int(s[k])), std::abs(int(s[s.size() - 1 - k]))});
        }
        // 32767 / 50 is 655 in integer arithmetic, the 2 % limit.
        EXPECT_LE(loudest, 32767 / 50) << track;
    }
}

TEST_F(DecodedSounds, EveryHeroHasShortSoundsOfItsOwn) {
    // Keyed by the file's whole content, so it catches two cells leading to the same file as well
    // as one sound stored under two names.
    std::map<std::string, std::string> heroOfBytes;
    const int heroes = 5;
    for (int h = 0; h < heroes; ++h) {
        for (int col : {9, 13, 14}) {   // attack, death, skill
            // The hero's cell holds a row number of MusicInfo.csv, and column 1 of that row holds
            // the file name. std::stoi throws on a cell that does not start with a number, which
            // fails the test.
            const int row = std::stoi(tableCell(BL_ASSET_DIR, "Info/HeroInfo.csv", h, col));
            const std::string rel = "Music/" + tableCell(BL_ASSET_DIR, "Info/MusicInfo.csv", row, 1);
            const std::string who = "hero " + std::to_string(h) + " column " + std::to_string(col) + " (" + rel + ")";
            const std::string bytes = slurp(fs::path(BL_ASSET_DIR) / rel);
            ASSERT_FALSE(bytes.empty()) << who;
            // emplace leaves an existing entry alone, so `it` still points to the first user of
            // the bytes and the message can name both.
            auto [it, fresh] = heroOfBytes.emplace(bytes, who);
            EXPECT_TRUE(fresh) << who << " has the same bytes as " << it->second;
            const double length = seconds(samples(rel));
            EXPECT_GT(length, 0.1) << who;
            EXPECT_LT(length, 1.5) << who;
        }
    }
}

TEST_F(DecodedSounds, EveryOrdinaryMonsterSoundIsShortAndNoTwoOfTheirSoundNumbersShareBytes) {
    // the forest's first two kinds play the common 48 and 49; every other kind its own pair
    std::set<int> rows;
    std::istringstream table(slurp(fs::path(BL_ASSET_DIR) / "Info/MonsterInfo.csv"));
    std::string line;
    std::getline(table, line);   // the header
    // record counts data lines in step with this stream, and tableCell() finds the same line again
    // by that number. The header therefore has to be consumed before the loop.
    for (int record = 0; std::getline(table, line); ++record) {
        if (tableCell(BL_ASSET_DIR, "Info/MonsterInfo.csv", record, 3) != "0") continue;
        // The set keeps one entry for a sound number that several kinds share. Otherwise the
        // shared sounds would be compared with themselves below and reported as duplicates.
        for (int col : {7, 8}) rows.insert(std::stoi(tableCell(BL_ASSET_DIR, "Info/MonsterInfo.csv", record, col)));
    }
    // 2 common sounds + 6 * 2 own sounds = 14.
    EXPECT_GE(rows.size(), 14u);   // the common pair and a pair for each of the six later kinds
    std::map<std::string, int> rowOfBytes;
    for (int row : rows) {
        const std::string rel = "Music/" + tableCell(BL_ASSET_DIR, "Info/MusicInfo.csv", row, 1);
        const std::string bytes = slurp(fs::path(BL_ASSET_DIR) / rel);
        ASSERT_FALSE(bytes.empty()) << "sound " << row << " (" << rel << ")";
        auto [it, fresh] = rowOfBytes.emplace(bytes, row);
        EXPECT_TRUE(fresh) << "sound " << row << " has the same bytes as sound " << it->second;
        const double length = seconds(samples(rel));
        EXPECT_GT(length, 0.1) << rel;
        EXPECT_LT(length, 1.5) << rel;
    }
}

// Follows the first monster's cell to a MapElement.csv row, from there to an atlas, and returns
// the picture on its first line as a path relative to the tree. Normalising folds "..": page
// "../a.png" of "MapElement/m/m.atlas" gives "MapElement/a.png".
std::string firstMonsterPage(const fs::path& d) {
    int element = std::stoi(tableCell(d, "Info/MonsterInfo.csv", 0, 10));
    const fs::path atlas = fs::path("MapElement") / tableCell(d, "Info/MapElement.csv", element, 2);
    // The page the atlas names on its first line (a shared sheet, reached through the atlas's folder).
    std::istringstream lines(slurp(d / atlas));
    std::string page;
    std::getline(lines, page);
    return (atlas.parent_path() / page).lexically_normal().generic_string();
}

// Erasing an unknown name changes nothing, so a misspelt animation shows up as a broken tree that
// passed.
void removeAnimation(const fs::path& skeleton, const std::string& anim) {
    auto j = nlohmann::json::parse(slurp(skeleton));
    j["animations"].erase(anim);
    spit(skeleton, j.dump());
}

void removeEvent(const fs::path& skeleton, const std::string& anim, const std::string& event) {
    auto j = nlohmann::json::parse(slurp(skeleton));
    auto& events = j["animations"][anim]["events"];
    // erase() returns the element after the removed one, so the loop steps forward only when it
    // keeps an entry. All keys with this name go, since a single one left would still provide the
    // event.
    for (auto it = events.begin(); it != events.end();) {
        it = (*it)["name"] == event ? events.erase(it) : it + 1;
    }
    spit(skeleton, j.dump());
}

// Appends one record with the text in column 5. The table must end with a line break, or the
// record would run into the last row. The case using it expects the report to say step 48, not the
// 99 in the first cell.
void appendGuideStep(const fs::path& tree, const std::string& text) {
    std::ofstream(tree / "Info/PlayerGuideInfo.csv", std::ios::binary | std::ios::app) << "99,0,0,0,0," << text << "\n";
}

// Replaces a picture by a dark square of side `side`.
void shrinkPicture(const fs::path& png, int side) {
    eng::RgbaImage image;
    image.width = image.height = side;
    // Four bytes a pixel: side 6 gives 6 * 6 * 4 = 144 bytes.
    image.pixels.assign(std::size_t(side * side * 4), 200);
    ASSERT_TRUE(eng::savePng(image, png.string()));
}

// Paints a whole picture one colour: nothing on it stands out from anything else.
void paintFlat(const fs::path& png) {
    eng::DecodedImage decoded;
    // The picture is decoded first to keep its size, so that colour is all that changes. A failed
    // ASSERT in these helpers leaves the helper, not the test that called it.
    ASSERT_TRUE(eng::decodePictureFile(png.string(), decoded));
    eng::RgbaImage flat;
    flat.width = decoded.width;
    flat.height = decoded.height;
    flat.pixels.assign(decoded.pixels.size(), 0);
    for (std::size_t k = 0; k < flat.pixels.size(); k += 4) {
        flat.pixels[k] = 220, flat.pixels[k + 1] = 228, flat.pixels[k + 2] = 240, flat.pixels[k + 3] = 255;
    }
    ASSERT_TRUE(eng::savePng(flat, png.string()));
}

// A font file whose table directory lists a colour bitmap table, as emoji fonts do.
void writeColourFont(const fs::path& file) {
    // The length is passed explicitly because the text contains zero bytes; built from the pointer
    // alone the string would end at the first one.
    std::string font("\0\1\0\0\0\1\0\0\0\0\0\0", 12);   // sfnt version 1.0, one table
    // A directory entry is 16 bytes: the 4-byte tag, then checksum, offset and length, here all
    // zero. The file ends after the directory, at 28 bytes, so the tag is all there is to
    // recognise it by.
    font += std::string("CBDT") + std::string(12, '\0');
    fs::create_directories(file.parent_path());
    spit(file, font);
}

void removeFrame(const fs::path& plist, const std::string& frame) {
    std::string xml = slurp(plist);
    size_t a = xml.find("<key>" + frame + "</key>");
    ASSERT_NE(a, std::string::npos) << frame;
    // Takes the first closing tag after the key as the end of the frame, which holds while a
    // frame's own dict contains no nested dict. The 7 below is the length of "</dict>", so key and
    // dict go together and the XML stays well formed.
    size_t b = xml.find("</dict>", a);
    xml.erase(a, b + 7 - a);
    spit(plist, xml);
}

// Each case gets its own fresh copy of the tree, so the damages cannot add up. Where a file name
// comes from a table, the case looks it up there and keeps working when the table names another
// file.
INSTANTIATE_TEST_SUITE_P(
    OneThingRemoved, BrokenTree,
    ::testing::Values(
        Breakage{"FixedPicture", [](const fs::path& d) { fs::remove(d / "Image/redLine.png"); }, "Image/redLine.png"},
        Breakage{"SoundOfTheTable",
                 [](const fs::path& d) { fs::remove(d / "Music" / tableCell(d, "Info/MusicInfo.csv", 6, 1)); },
                 "Info/MusicInfo.csv row 6"},
        Breakage{"AtlasPageOfAMonster", [](const fs::path& d) { fs::remove(d / firstMonsterPage(d)); },
                 "page of MapElement/"},
        Breakage{"HeroAnimation",
                 [](const fs::path& d) { removeAnimation(d / "MapElement/jiansheng/skeleton.json", "Die"); },
                 "lacks animation Die"},
        Breakage{"EffectAnimation",
                 [](const fs::path& d) { removeAnimation(d / "MapElement/baodian/skeleton.json", "animation"); },
                 "lacks animation animation"},
        Breakage{"ChestEvent",
                 [](const fs::path& d) { removeEvent(d / "MapElement/winbaoxiang/skeleton.json", "action1", "open"); },
                 "lacks event open"},
        Breakage{"HeroHeadFrame",
                 [](const fs::path& d) {
                     removeFrame(d / "UI/Icon/icon.plist", tableCell(d, "Info/HeroInfo.csv", 0, 4) + ".png");
                 },
                 "(Info/HeroInfo.csv row 0)"},
        Breakage{"LayoutPicture",
                 [](const fs::path& d) {
                     // Adds a layout that no table mentions, so the case also needs the checker to
                     // find layouts by itself.
                     spit(d / "UI/ui_test_broken.json",
                          R"({"root": {"type": "ImageView", "image": "UI/widget/nothing.png"}})");
                 },
                 "UI/widget/nothing.png"},
        Breakage{"LayoutTheEngineRefuses",
                 [](const fs::path& d) { spit(d / "UI/ui_test_broken.json", R"({"root": {"type": "Slider"}})"); },
                 "layout UI/ui_test_broken.json is refused by the engine"},
        Breakage{"SkeletonTheEngineRefuses",
                 [](const fs::path& d) {
                     // This is valid JSON with a word where a coordinate belongs, so the refusal
                     // has to come from reading the skeleton and not from parsing the text.
                     spit(d / "MapElement/hanzhu/skeleton.json", R"({"bones": [{"name": "a", "x": "far"}]})");
                 },
                 "unreadable skeleton MapElement/hanzhu/skeleton.json"},
        Breakage{"TextTheFontCannotDraw",
                 [](const fs::path& d) {
                     spit(d / "UI/ui_test_broken.json", R"({"root": {"type": "Text", "text": "龘"}})");
                 },
                 "needs U+9F98, which fonts/Marker Felt.ttf has no glyph for"},
        Breakage{"GuideBannerTextWiderThanItsPlate",
                 [](const fs::path& d) { appendGuideStep(d, "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"); },
                 "guide step 48: the text \"WWWW"},
        Breakage{"GuidePlateTooLowForItsText", [](const fs::path& d) { shrinkPicture(d / "UI/other/blackBG.png", 6); },
                 "the guide's final message: the text"},
        Breakage{"LaneThatBlendsIntoTheGround", [](const fs::path& d) { paintFlat(d / "BackGround/map1.png"); },
                 "background BackGround/map1.plist: lane 0 stands out from the ground by 1.00"},
        Breakage{"ColourEmojiFont", [](const fs::path& d) { writeColourFont(d / "fonts/emoji.ttf"); },
                 "font fonts/emoji.ttf is a colour emoji font"},
        Breakage{"LayoutFrame",
                 [](const fs::path& d) {
                     // The "frame:" prefix asks for a sprite frame by name, whereas the
                     // LayoutPicture case gives the path of a picture file.
                     spit(d / "UI/ui_test_broken.json",
                          R"({"root": {"type": "ImageView", "image": "frame:no_such.png"}})");
                 },
                 "missing sprite frame no_such.png"}),
    [](const ::testing::TestParamInfo<Breakage>& p) { return std::string(p.param.name); });
