// The renderer's pure parts: the font atlas and text layout, and the primitive meshes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/backend/Font.h"
#include "engine/backend/Primitives.h"

namespace {

// Null when no default font is found, which the callers turn into a skip or must check; the
// reasons in searched and error are dropped.
std::unique_ptr<engine::Font> LoadFont() {
    std::string searched, error;
    std::filesystem::path file = engine::Font::FindDefault(searched);
    if (file.empty()) return nullptr;
    return engine::Font::Load(file, error);
}

TEST(Font, FindsDejaVuAndWrapsBetweenWords) {
    auto font = LoadFont();
    if (!font) GTEST_SKIP() << "no DejaVu Sans on this machine";
    ASSERT_NE(font->Find(U'A'), nullptr);
    EXPECT_GT(font->Find(U'A')->width, 0);
    EXPECT_NE(font->Find(U'\u2605'), nullptr) << "the star of the ad badge";
    float word = font->Measure(U"Parking", 40);
    // Width grows in proportion to the size, so twice the size measures twice as wide.
    EXPECT_NEAR(font->Measure(U"Parking", 80), 2 * word, 0.01f);

    // The limit is 1.2 times the width of "Parking", so that word fills a line by itself, "Jam is"
    // fits but leaves no room for "fun", and the newline ends the line before "Next" whatever room
    // is left.
    auto lines = font->Wrap(U"Parking Jam is fun\nNext", 40, word * 1.2f);
    std::vector<std::u32string> texts;
    for (const auto& line : lines)
        texts.push_back(line.text);
    EXPECT_EQ(texts, (std::vector<std::u32string>{U"Parking", U"Jam is", U"fun", U"Next"}));
    EXPECT_EQ(font->Wrap(U"Unbreakable", 40, 5).size(), 1u) << "a word too wide stays whole";
}

TEST(Font, DecodesUtf8AndReplacesBrokenBytes) {
    // Characters of one, two and three bytes in a row.
    EXPECT_EQ(engine::Font::Decode("A\xC3\xA9\xE2\x98\x85"), U"A\u00E9\u2605");
    // A two-byte lead with nothing after it becomes one replacement character.
    EXPECT_EQ(engine::Font::Decode("\xC3"), U"\uFFFD");
    // E2 asks for continuation bytes but 28 is a plain "(", so E2 alone is replaced and decoding
    // resumes at the bracket, which survives; the stray A1 is then replaced by itself.
    EXPECT_EQ(engine::Font::Decode("\xE2\x28\xA1"), U"\uFFFD(\uFFFD");
}

TEST(Primitives, MeshesHaveTheirDocumentedSizesAndUnitNormals) {
    struct Case {
        engine::PrimitiveMesh mesh;
        engine::Vec3 extent;  // half size along x, y, z
    } cases[] = {
        {engine::PrimitiveMesh::Box, {0.5f, 0.5f, 0.5f}},
        {engine::PrimitiveMesh::Sphere, {0.5f, 0.5f, 0.5f}},
        {engine::PrimitiveMesh::Cylinder, {0.5f, 1, 0.5f}},
        {engine::PrimitiveMesh::Capsule, {0.5f, 1, 0.5f}},
        {engine::PrimitiveMesh::Plane, {5, 0, 5}},
        {engine::PrimitiveMesh::Quad, {0.5f, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mesh));
        engine::MeshData mesh = engine::BuildPrimitive(c.mesh);
        ASSERT_FALSE(mesh.indices.empty());
        // Three indices make a triangle.
        EXPECT_EQ(mesh.indices.size() % 3, 0u);
        engine::Vec3 extent;
        // A vertex is six floats, position then normal. The extent is the largest distance from
        // the origin on each axis, so a cylinder gives 0.5, 1, 0.5: one unit wide and two tall.
        for (size_t i = 0; i < mesh.vertices.size(); i += 6) {
            extent = {std::max(extent.x, std::fabs(mesh.vertices[i])),
                      std::max(extent.y, std::fabs(mesh.vertices[i + 1])),
                      std::max(extent.z, std::fabs(mesh.vertices[i + 2]))};
            engine::Vec3 normal{mesh.vertices[i + 3], mesh.vertices[i + 4], mesh.vertices[i + 5]};
            EXPECT_NEAR(normal.Length(), 1, 1e-4f);
        }
        EXPECT_NEAR(extent.x, c.extent.x, 1e-4f);
        EXPECT_NEAR(extent.y, c.extent.y, 1e-4f);
        EXPECT_NEAR(extent.z, c.extent.z, 1e-4f);
        // An index counts vertices, not floats, hence the division by 6.
        for (uint32_t index : mesh.indices)
            EXPECT_LT(index, mesh.vertices.size() / 6);
    }
}

}  // namespace
