// A lot must stand out from the ground under it: its picture's edge, drawn over that ground,
// against the ground by a contrast of 3:1. Checked on copies of the generated pack whose lot
// or ground pictures are swapped for others.
#include "Canvas.h"
#include "ContentCheck.h"
#include "ScratchPack.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Every lot sheet repainted: the outer three pixels of each lot's rectangle in `edge`, its
// inside in the ground's own grey, so only the edge can make it stand out.
void paintLotEdges(const ScratchPack& pack, const std::string& sheet, gen::Color edge,
                   gen::Color inside) {
    gen::Canvas c(512, 232, inside);
    for (const auto& [x, y, w, h] :
         {std::tuple{0, 0, 150, 86}, std::tuple{156, 0, 124, 70}, std::tuple{286, 0, 108, 60},
          std::tuple{400, 0, 96, 52}, std::tuple{0, 96, 200, 136}}) {
        c.rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
               static_cast<float>(h), edge);
        c.rect(x + 3.0f, y + 3.0f, w - 6.0f, h - 6.0f, inside);
    }
    ASSERT_TRUE(c.savePng(pack.file("levelTexture/" + sheet)));
}

void paintFlatGround(const ScratchPack& pack, const std::string& ground, gen::Color colour) {
    ASSERT_TRUE(gen::Canvas(256, 256, colour).savePng(pack.file("levelTexture/" + ground)));
}

struct ContrastCase {
    const char* name;
    std::function<void(const ScratchPack&)> change;
    // Each problem expected, as parts of its line; none when the lots stand out.
    std::vector<std::vector<std::string>> problems;
};

const gen::Color kGrey{128, 128, 128, 255};

const ContrastCase kCases[] = {
    {"GeneratedLotsStandOut", [](const ScratchPack&) {}, {}},
    // The lot of world 1, a cream rim on translucent blue, laid on paving and sand.
    {"PlainLotsOnLightGround",
     [](const ScratchPack& p) {
         std::filesystem::copy_file(p.file("levelTexture/lots.png"),
                                    p.file("levelTexture/lots_outlined.png"),
                                    std::filesystem::copy_options::overwrite_existing);
     },
     {{"480/levelTexture/lots_outlined.png: ", "\"lot_large_outlined\"", "\"ground_paving\"",
       "level21.xml", " 1.43:1"},
      {"lots_outlined.png", "\"lot_wide_outlined\"", "\"ground_paving\"", "level23.xml", " 1.42:1"},
      {"lots_outlined.png", "\"lot_medium_outlined\"", "\"ground_paving\"", "level26.xml",
       " 1.42:1"},
      {"lots_outlined.png", "\"lot_small_outlined\"", "\"ground_paving\"", "level36.xml"},
      {"lots_outlined.png", "\"lot_large_outlined\"", "\"ground_sand\"", "level41.xml", " 1.09:1"},
      {"lots_outlined.png", "\"lot_medium_outlined\"", "\"ground_sand\"", "level43.xml", " 1.08:1"},
      {"lots_outlined.png", "\"lot_small_outlined\"", "\"ground_sand\"", "level46.xml"},
      {"lots_outlined.png", "\"lot_tight_outlined\"", "\"ground_sand\"", "level56.xml"}}},
    // Grey 56 on grey 128 stands 2.97:1 apart, grey 55 3.01:1.
    {"EdgeJustUnderTheLeast",
     [](const ScratchPack& p) {
         paintFlatGround(p, "ground_asphalt.png", kGrey);
         paintLotEdges(p, "lots.png", {56, 56, 56, 255}, kGrey);
     },
     {{"480/levelTexture/lots.png: ", "\"lot_large\"", "\"ground_asphalt\"", "level1.xml",
       " 2.97:1", "at least 3:1"},
      {"lots.png", "\"lot_wide\"", "level3.xml", " 2.97:1"}}},
    {"EdgeJustOverTheLeast",
     [](const ScratchPack& p) {
         paintFlatGround(p, "ground_asphalt.png", kGrey);
         paintLotEdges(p, "lots.png", {55, 55, 55, 255}, kGrey);
     },
     {}},
    // A lighter edge counts as well as a darker one.
    {"LightEdgeOnDarkGround",
     [](const ScratchPack& p) {
         paintFlatGround(p, "ground_asphalt.png", {55, 55, 55, 255});
         paintLotEdges(p, "lots.png", kGrey, {55, 55, 55, 255});
     },
     {}},
    // A see-through edge shows the ground through it.
    {"SeeThroughEdge",
     [](const ScratchPack& p) {
         paintFlatGround(p, "ground_asphalt.png", kGrey);
         paintLotEdges(p, "lots.png", {0, 0, 0, 40}, {0, 0, 0, 0});
     },
     {{"lots.png", "\"lot_large\"", "level1.xml"}, {"lots.png", "\"lot_wide\"", "level3.xml"}}},
};

void PrintTo(const ContrastCase& c, std::ostream* out) {
    *out << c.name;
}

class LotContrast : public ::testing::TestWithParam<ContrastCase> {};

TEST_P(LotContrast, RefusesALotThatDoesNotStandOut) {
    const ScratchPack pack(std::string("LotContrast") + GetParam().name);
    GetParam().change(pack);
    std::vector<std::string> lines;
    std::string all;
    for (const content::Problem& p : content::checkContent(pack.folder())) {
        lines.push_back(content::formatProblem(p));
        all += lines.back() + "\n";
    }
    const auto& expected = GetParam().problems;
    ASSERT_EQ(lines.size(), expected.size()) << all;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (const std::string& part : expected[i]) {
            EXPECT_NE(lines[i].find(part), std::string::npos) << part << "\n" << all;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(LotsOnTheirGround, LotContrast, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
