// The tree's sway: the bending mesh made from "Base", the parts riding the spring model, and the
// trees that stand still.
#include "src/grid/objects/tree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "src/engine/utils/random.h"
#include "tests/objects/objects_folder.h"

namespace {

// The standard random function answers the value (loading may construct trees more than once:
// the template's prototype, then the copy), then its generator again.
class FixedRandom {
public:
    explicit FixedRandom(int value) {
        Engine::Utils::SetStandardRandomSource([value] { return value; });
    }
    ~FixedRandom() { Engine::Utils::SetStandardRandomSource(nullptr); }
};

// Joins the variant's name to the layout path, so the default asks for "Tree.json>Tree" and the
// stump for "Tree.json>cutofftree".
std::unique_ptr<Game::Tree> LoadTree(const char* variant = "Tree") {
    return test::LoadKind<Game::Tree>(std::string("Tree.json>") + variant);
}

// Skips a part that isn't there, so an index into the result equals the part's number only when no
// lower part is missing.
std::vector<Deku2D::Vector2> PartPositions(const Game::Tree& tree) {
    std::vector<Deku2D::Vector2> positions;
    for (int i = 0; i < Game::Tree::kParts; ++i) {
        // The cast isn't checked: it relies on the Base_ children being transform actors. A null
        // from FindChild stays null through it.
        auto* part =
            static_cast<Engine::TransformActor*>(tree.FindChild("Visual/Base_" + std::to_string(i), false));
        if (part != nullptr) positions.push_back(part->Position);
    }
    return positions;
}

void ExpectSamePositions(const std::vector<Deku2D::Vector2>& a, const std::vector<Deku2D::Vector2>& b,
                         float tolerance) {
    // A fatal check, because the loop indexes b by a's size. It ends only this helper; the calling
    // test goes on.
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_NEAR(a[i].x, b[i].x, tolerance) << i;
        EXPECT_NEAR(a[i].y, b[i].y, tolerance) << i;
    }
}

TEST(Tree, PlacingMakesABendingMeshWhosePhaseComesFromTheStandardRandomFunction) {
    // Declared before the tree, so the value is in force for the load as well as the placing, and
    // is taken back only after the tree is gone.
    FixedRandom random(1614 + 800);  // placing: phase 8.00
    const auto tree = LoadTree();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->TemplateName, "Tree");
    tree->OnPlaced();
    Engine::DistortionMesh* mesh = tree->GetMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetName(), "Base");
    EXPECT_EQ(mesh->GetSpriteId(), "IMG_TREE");
    // The mesh has to be the last of the visual's children.
    EXPECT_EQ(tree->GetVisual()->GetChild(tree->GetVisual()->GetChildCount() - 1), mesh);
    tree->Update(0.1f);
    // Each column's top vertex swings from the one below, the phase growing by 0.5 per vertex.
    EXPECT_FLOAT_EQ(mesh->GetVertex(0, 0).position->x,
                    mesh->GetVertex(0, 1).position->x + 2 * std::sin(8.5f / 4));
    // Column 1 starts one vertex further on: 8 + 2 * 0.5 = 9.0, so the top is shifted by 2 *
    // sin(2.25), about 1.56, against about 1.70 in column 0.
    EXPECT_FLOAT_EQ(mesh->GetVertex(1, 0).position->x,
                    mesh->GetVertex(1, 1).position->x + 2 * std::sin(9.0f / 4));
    EXPECT_EQ(tree->FindChild("Visual/Base", false), mesh);  // the sprite it replaced is gone
}

TEST(Tree, AStumpOrATreeWithoutBaseNeverMoves) {
    for (const char* variant : {"cutofftree", "Tree"}) {
        SCOPED_TRACE(variant);
        const auto tree = LoadTree(variant);
        ASSERT_NE(tree, nullptr);
        // Base has to go before OnPlaced, which is where the mesh would be made from it.
        if (std::string(variant) == "Tree") delete tree->FindChild("Visual/Base", false);
        tree->OnPlaced();
        EXPECT_EQ(tree->GetMesh(), nullptr);
        const std::vector<Deku2D::Vector2> before = PartPositions(*tree);
        // 200 steps of 0.016 are 3.2 seconds, and the zero tolerance below asks for exactly the
        // old positions.
        for (int step = 0; step < 200; ++step) tree->Update(0.016f);
        ExpectSamePositions(PartPositions(*tree), before, 0.0f);
    }
}

TEST(Tree, WithBaseButNoPartsTheMeshBendsAndNothingIsTied) {
    const auto tree = LoadTree();
    // Removing the parts before placing leaves OnPlaced none to find, which the last part index
    // reports as -1.
    for (int i = 0; i < Game::Tree::kParts; ++i)
        delete tree->FindChild("Visual/Base_" + std::to_string(i), false);
    tree->OnPlaced();
    EXPECT_EQ(tree->GetLastPartIndex(), -1);
    ASSERT_NE(tree->GetMesh(), nullptr);
    // The top vertex as placed, read before the first update so that the later comparison shows a
    // bend.
    const float top = tree->GetMesh()->GetVertex(0, 0).position->x;
    for (int step = 0; step < 20; ++step) tree->Update(0.016f);
    EXPECT_NE(tree->GetMesh()->GetVertex(0, 0).position->x, top);
    // An offset of zero on every particle shows that no part was tied to the spring model.
    for (int k = 0; k < Game::Tree::kParticles; ++k) {
        EXPECT_EQ(tree->GetParticle(k).partOffset.x, 0.0f) << k;
        EXPECT_EQ(tree->GetParticle(k).partOffset.y, 0.0f) << k;
    }
}

TEST(Tree, ThePartsRestWithoutWindAndSwayWithIt) {
    FixedRandom random(0);  // phase 0: at world x 3.3 the wind blows back for the first 70 steps
    const auto tree = LoadTree();
    // Set before placing, since the wind's direction in the first steps depends on this position
    // together with the phase.
    tree->GetRenderState().Position.x = 3.3f;
    tree->OnPlaced();
    // Fatal, because rest[3] and the positions read in the loop below need the fourth part.
    ASSERT_EQ(tree->GetLastPartIndex(), 3);
    const std::vector<Deku2D::Vector2> rest = PartPositions(*tree);
    // The highest part rides particle 4, at (0, -80).
    EXPECT_EQ(tree->GetParticle(4).partOffset.x, rest[3].x);
    // The offset is the part's position minus its particle's, so subtracting -80 becomes + 80: a
    // part at y -100 would give -20.
    EXPECT_EQ(tree->GetParticle(4).partOffset.y, rest[3].y + 80.0f);
    // 60 steps end inside the 70 in which the wind blows back, so the parts must still be at rest.
    for (int step = 0; step < 60; ++step) tree->Update(0.016f);
    ExpectSamePositions(PartPositions(*tree), rest, 1e-3f);
    float farthest = 0.0f;
    // These steps run past the 70th. The largest distance is kept because a swaying part may be
    // near its rest position again at the last step.
    for (int step = 0; step < 300; ++step) {
        tree->Update(0.016f);
        farthest = std::max(farthest, std::fabs(PartPositions(*tree)[3].x - rest[3].x));
    }
    EXPECT_GT(farthest, 0.01f);
}

TEST(Tree, TenThousandStepsOfWindStayFiniteAndBounded) {
    // No fixed random value here: the bound has to hold for whatever phase the placing draws.
    const auto tree = LoadTree();
    tree->OnPlaced();
    Deku2D::Vector2 placed[Game::Tree::kParticles];
    for (int k = 0; k < Game::Tree::kParticles; ++k) placed[k] = tree->GetParticle(k).position;
    for (int step = 0; step < 10000; ++step) {
        tree->Update(0.016f);
        for (int k = 0; k < Game::Tree::kParticles; ++k) {
            const Deku2D::Vector2 at = tree->GetParticle(k).position;
            ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y)) << step << " " << k;
            // Measured from where the particle was placed, and checked at each step, so a spring
            // model that gains energy fails at the step where it first leaves the 100 unit circle.
            ASSERT_LT(std::hypot(at.x - placed[k].x, at.y - placed[k].y), 100.0f) << step << " " << k;
        }
    }
}

}  // namespace
