/*
 * Checks what two batchers make of small hand-built scenes: which instances survive, in what order
 * they come out and what each record holds. The first two tests tag instances through the red
 * channel, then walk every batch's first and count range over the shared record array to read the
 * tags back. The particle test tells its survivors apart by depth instead.
 */
#include "platform/render/BillboardBatcher.h"
#include "platform/render/MeshBatcher.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

MeshInstance At(MeshId mesh, glm::vec3 position, float alpha, float tag) {
    // The colour's red channel tags the instance so its record can be traced back.
    return {mesh, Material::Lit({tag, 0.0f, 0.0f, alpha}), glm::translate(glm::mat4(1.0f), position)};
}

TEST(MeshBatcherTest, GroupsOpaqueInstancesByMeshKeepingEveryRecord) {
    std::vector<MeshInstance> instances;
    // The three meshes are interleaved, so ten of each must be gathered from across the list: 0,
    // 3, 6 and so on are cubes, 1, 4, 7 spheres.
    for (int i = 0; i < 30; ++i) {
        const MeshId mesh = i % 3 == 0 ? MeshId::Cube() : (i % 3 == 1 ? MeshId::Sphere() : MeshId{9});
        instances.push_back(At(mesh, {static_cast<float>(i), 0, 0}, 1.0f, static_cast<float>(i)));
    }
    instances.push_back(At(MeshId{}, {0, 0, 0}, 1.0f, 100.0f));        // No mesh.
    instances.push_back(At(MeshId::Cube(), {0, 0, 0}, 0.0f, 101.0f));  // Invisible.
    MeshBatcher batcher;
    batcher.Build(instances, glm::vec3(0.0f));

    ASSERT_EQ(batcher.Batches().size(), 3u);
    ASSERT_EQ(batcher.Instances().size(), 30u);
    std::vector<bool> seen(30, false);
    for (const MeshBatch& batch : batcher.Batches()) {
        EXPECT_FALSE(batch.transparent);
        EXPECT_EQ(batch.count, 10u);
        for (std::uint32_t i = batch.first; i < batch.first + batch.count; ++i) {
            const MeshInstanceData& record = batcher.Instances()[i];
            const int tag = static_cast<int>(record.color.r);
            // The two rejects carry tags 100 and 101, so one that slipped through stops here,
            // before it can index past the 30 entries of seen.
            ASSERT_LT(tag, 30);
            EXPECT_EQ(instances[tag].mesh, batch.mesh) << "record " << tag << " sits in another mesh's batch";
            // Column 3 of the matrix is the translation, and x was set to the same number as the
            // tag, so this shows transform and colour stayed together.
            EXPECT_EQ(record.model[3].x, static_cast<float>(tag));
            seen[tag] = true;
        }
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 30);
}

// Sorted distances are 9, 8, 5, 4 and 2, giving cube, cube, sphere, sphere, cube. The last cube
// needs its own batch: joined to the first, it would draw before the spheres behind it.
TEST(MeshBatcherTest, BlendedInstancesDrawFarToNearInRunsOfOneMesh) {
    const std::vector<MeshInstance> instances = {
        At(MeshId::Cube(), {0, 0, 2}, 0.5f, 2),   At(MeshId::Cube(), {0, 0, 9}, 0.5f, 9),
        At(MeshId::Cube(), {0, 0, 8}, 0.5f, 8),   At(MeshId::Sphere(), {0, 0, 5}, 0.5f, 5),
        At(MeshId::Cube(), {0, 0, 1}, 1.0f, 1),  // Opaque: drawn first, not sorted.
        At(MeshId::Sphere(), {0, 0, 4}, 0.5f, 4),
    };
    MeshBatcher batcher;
    batcher.Build(instances, glm::vec3(0.0f));
    std::vector<int> order;
    std::vector<std::pair<MeshId, std::uint32_t>> blendedBatches;
    for (const MeshBatch& batch : batcher.Batches()) {
        if (!batch.transparent) continue;
        blendedBatches.emplace_back(batch.mesh, batch.count);
        for (std::uint32_t i = batch.first; i < batch.first + batch.count; ++i)
            order.push_back(static_cast<int>(batcher.Instances()[i].color.r));
    }
    EXPECT_EQ(order, (std::vector<int>{9, 8, 5, 4, 2}));
    EXPECT_EQ(blendedBatches, (std::vector<std::pair<MeshId, std::uint32_t>>{
                                  {MeshId::Cube(), 2}, {MeshId::Sphere(), 2}, {MeshId::Cube(), 1}}));
}

TEST(MeshBatcherTest, CarriesTheMaterialIntoTheRecord) {
    Material glowing = Material::Unlit({0.1f, 0.2f, 0.3f, 1.0f});
    glowing.emission = {0.5f, 0.6f, 0.7f};
    glowing.metallic = 0.8f;
    glowing.roughness = 0.25f;
    MeshBatcher batcher;
    batcher.Build({{MeshId::Torus(), glowing, glm::mat4(2.0f)}}, glm::vec3(0.0f));
    ASSERT_EQ(batcher.Instances().size(), 1u);
    const MeshInstanceData& r = batcher.Instances()[0];
    EXPECT_EQ(r.color, glowing.color);
    // Emission gains a fourth component of 1 for this unlit material, and surface carries metallic
    // in x and roughness in y.
    EXPECT_EQ(r.emission, glm::vec4(0.5f, 0.6f, 0.7f, 1.0f));
    EXPECT_EQ(r.surface, glm::vec4(0.8f, 0.25f, 0.0f, 0.0f));
    EXPECT_EQ(r.model, glm::mat4(2.0f));
}

TEST(BillboardBatcherTest, SortsFarToNearAndResolvesSprites) {
    const SpriteAtlas sprites = SpriteAtlas::CreateDefault();
    std::vector<Billboard> particles(4);
    particles[0].position = {0, 0, 1};
    particles[1].position = {0, 0, 6};
    particles[1].sprite = sprites.Find("star");
    particles[1].additive = true;
    particles[2].position = {0, 0, 3};
    particles[3].position = {0, 0, 9};
    particles[3].size = 0.0f;  // Invisible.
    BillboardBatcher batcher;
    batcher.Build(particles, sprites, glm::vec3(0.0f));
    ASSERT_EQ(batcher.Instances().size(), 3u);
    // Particle 3 is the farthest at z 9, so it would come first here if its zero size did not
    // exclude it.
    EXPECT_EQ(batcher.Instances()[0].positionSize.z, 6.0f);
    EXPECT_EQ(batcher.Instances()[1].positionSize.z, 3.0f);
    EXPECT_EQ(batcher.Instances()[2].positionSize.z, 1.0f);
    EXPECT_EQ(batcher.Instances()[0].uv, sprites.Info(sprites.Find("star")).uv);
    EXPECT_EQ(batcher.Instances()[0].params.y, 1.0f);
    // This is particle 2, which was never given a sprite, so the default has to resolve to the
    // dot.
    EXPECT_EQ(batcher.Instances()[1].uv, sprites.Info(sprites.Find("dot")).uv);
}

}  // namespace
}  // namespace engine
