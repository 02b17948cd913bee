// Outline highlight: shells made once, shown and hidden with the component, sized in metres.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/primitive_mesh.h"
#include "engine/packages/outline_highlight.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Builds an object with a mesh and a lit white material; without a parent it stands at the root of
// the scene.
GameObject* AddModel(World& world, const char* name, MeshPtr mesh, Transform* parent = nullptr) {
    GameObject* go = world.CreateGameObject(name, parent);
    go->AddComponent<MeshFilter>(std::move(mesh));
    go->AddComponent<MeshRenderer>(Material::Lit(Color::white()));
    return go;
}

// Dereferences the shell without a check, so `i` must be below shellCount().
const Mesh& ShellMesh(const Outline& o, int i) { return *o.shell(i)->GetComponent<MeshFilter>()->sharedMesh(); }

}  // namespace

TEST(Outline, ShellsShowOnlyWhileEnabledAndActive) {
    World world;
    GameObject* cook = AddModel(world, "cook", MakeBoxMesh());
    // The child's mesh gets a shell too, which is why two are expected although only the parent
    // has the component.
    AddModel(world, "head", MakeSphereMesh(0.3f), cook->transform());
    auto* outline = cook->AddComponent<Outline>();
    // Switched off before the first frame, as if the scene had been saved that way.
    outline->setEnabled(false);
    world.Step(kFrame);

    struct Step {
        const char* what;
        bool enabled, active, visible;
    };
    // Shells need both the component enabled and the object active; the table turns each off in
    // turn and checks that they come back.
    const Step steps[] = {
        {"authored off", false, true, false},
        {"zone entered", true, true, true},
        {"zone left", false, true, false},
        {"on again", true, true, true},
        {"object hidden", true, false, false},
        {"object shown", true, true, true},
    };
    for (const Step& s : steps) {
        outline->setEnabled(s.enabled);
        cook->SetActive(s.active);
        world.Step(kFrame);
        EXPECT_EQ(outline->shellsVisible(), s.visible) << s.what;
        EXPECT_EQ(outline->shellCount(), 2) << s.what << ": one shell per mesh, made once";
    }
    EXPECT_EQ(outline->shell(2), nullptr);
    EXPECT_EQ(outline->shell(-1), nullptr);
}

TEST(Outline, ShellIsTheMeshGrownByTheWidthInMetresAndTurnedInsideOut) {
    World world;
    GameObject* bag = AddModel(world, "bag", MakeBoxMesh());
    // The scale tells world metres from mesh units: a shell sharing the model's scale and grown by
    // 0.05 in mesh units would stand 0.1 m away.
    bag->transform()->setLocalScale({2, 2, 2});
    auto* outline = bag->AddComponent<Outline>();
    outline->setOutlineWidth(0.05f);
    outline->setOutlineColor(Color(0, 1, 0, 1));
    world.Step(kFrame);
    ASSERT_EQ(outline->shellCount(), 1);

    const Mesh& source = *bag->GetComponent<MeshFilter>()->sharedMesh();
    const Mesh& shell = ShellMesh(*outline, 0);
    ASSERT_EQ(shell.vertexCount(), source.vertexCount());
    const Transform* shellT = outline->shell(0)->transform();
    const Transform* bagT = bag->transform();
    for (int i = 0; i < source.vertexCount(); ++i) {
        // Both vertices are taken to world space before subtracting, so the gap is in metres
        // whatever the scale.
        const Vector3 gap = shellT->TransformPoint(shell.vertices()[i]) - bagT->TransformPoint(source.vertices()[i]);
        EXPECT_NEAR(gap.magnitude(), 0.05f, 1e-4f) << "vertex " << i;
        // Length alone would also accept a shell that had shrunk; the positive dot product shows
        // that the vertex moved outwards.
        EXPECT_GT(Vector3::Dot(gap, bagT->TransformDirection(source.normals()[i])), 0) << "vertex " << i;
    }
    // Swapping the last two indices, 0 1 2 into 0 2 1, reverses the winding, so the shell's faces
    // point inwards.
    for (int t = 0; t + 2 < source.indexCount(); t += 3) {
        EXPECT_EQ(shell.triangles()[t + 1], source.triangles()[t + 2]);
        EXPECT_EQ(shell.triangles()[t + 2], source.triangles()[t + 1]);
    }
    const MeshRenderer* r = outline->shell(0)->GetComponent<MeshRenderer>();
    EXPECT_EQ(r->sharedMaterial()->color, Color(0, 1, 0, 1));
    EXPECT_TRUE(r->sharedMaterial()->unlit);
    EXPECT_EQ(r->shadowCastingMode, ShadowCastingMode::Off);

    LogCapture log;
    Log::SetEcho(false);
    // A negative width is refused with a warning, and the earlier 0.05 stays in force.
    outline->setOutlineWidth(-1);
    Log::SetEcho(true);
    EXPECT_TRUE(log.Contains("refused", LogLevel::Warning));
    EXPECT_FLOAT_EQ(outline->outlineWidth(), 0.05f);

    outline->setOutlineWidth(0.2f);
    world.Step(kFrame);
    ASSERT_EQ(outline->shellCount(), 1) << "a width change replaces the shell";
    // Shell and mesh are fetched again here, because the references taken before the width change
    // belong to the replaced shell.
    const Vector3 gap = outline->shell(0)->transform()->TransformPoint(ShellMesh(*outline, 0).vertices()[0]) -
                        bagT->TransformPoint(source.vertices()[0]);
    EXPECT_NEAR(gap.magnitude(), 0.2f, 1e-4f);
    EXPECT_TRUE(outline->shellsVisible());
}
