/*
 * Follows pooled copies as they are made, handed out, parked, reused and destroyed. The fixture's
 * factory counts what it makes, so "made" tells a reused copy from a new one, and the Counter on
 * each copy shows how often it was enabled or disabled. Refused calls are checked through both the
 * return value and the log. Destroy only marks an object and the end of the frame frees it, so
 * some tests run a frame to see the difference.
 */
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ObjectPool.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace velmora::platform;

namespace {

// Counts its enable and disable calls, so a test sees what parking does to a copy.
class Counter : public Component {
public:
    int enables = 0;
    int disables = 0;

protected:
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

class ObjectPoolTest : public velmora::testing::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Cleared here and not only at its declaration, because one test calls SetUp again for
        // each of its cases.
        made = 0;
        prototype = GameObject::Create("DamageNumber");
        prototype->SetActive(false);
        parent = GameObject::Create("Battle");
        pool = std::make_unique<ObjectPool>();
        // The factory captures the fixture, so the pool must not outlive it. The count goes up
        // before the name is built, which makes the first copy "DamageNumber(1)".
        pool->SetFactory(prototype, [this](Transform* under) {
            ++made;
            GameObject* copy = GameObject::Create("DamageNumber(" + std::to_string(made) + ")", under);
            copy->AddComponent<Counter>();
            return copy;
        });
    }
    void TearDown() override
    {
        // The pool goes before the engine is torn down, because its end also destroys the parked
        // copies, which are engine objects.
        pool.reset();
        EngineFixture::TearDown();
    }

    GameObject* prototype = nullptr;
    GameObject* parent = nullptr;
    std::unique_ptr<ObjectPool> pool;
    int made = 0;
};

} // namespace

TEST_F(ObjectPoolTest, ADespawnedCopyIsHandedOutAgain)
{
    GameObject* first = pool->Spawn(prototype, &parent->transform());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_EQ(first->transform().parent(), &parent->transform());
    EXPECT_TRUE(pool->IsSpawned(first));

    EXPECT_TRUE(pool->Despawn(first));
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->transform().parent(), pool->Holder());
    EXPECT_TRUE(pool->Owns(first));
    EXPECT_FALSE(pool->IsSpawned(first));
    EXPECT_EQ(pool->IdleCount(prototype), 1u);

    // A second parent shows that reuse also moves the copy and does not leave it where it was
    // first spawned.
    GameObject* other = GameObject::Create("Other");
    GameObject* again = pool->Spawn(prototype, &other->transform());
    EXPECT_EQ(again, first);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(again->activeInHierarchy());
    EXPECT_EQ(again->transform().parent(), &other->transform());
    EXPECT_EQ(again->transform().GetSiblingIndex(), 0);
    EXPECT_EQ(pool->IdleCount(prototype), 0u);

    GameObject* second = pool->Spawn(prototype, &other->transform());
    EXPECT_NE(second, first) << "a handed-out copy is never handed out twice";
    EXPECT_EQ(made, 2);
}

TEST_F(ObjectPoolTest, ParkingDisablesACopyAndSpawningEnablesItInPlace)
{
    GameObject* copy = pool->Spawn(prototype, &parent->transform());
    auto* counter = copy->GetComponent<Counter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->enables, 1) << "a new copy wakes once, in place";
    pool->Despawn(copy);
    EXPECT_EQ(counter->disables, 1);
    EXPECT_FALSE(copy->activeInHierarchy());
    // The parked copy is the only one waiting, so this call hands out the same object and its
    // counter goes on from 1 to 2.
    pool->Spawn(prototype, &parent->transform());
    EXPECT_EQ(counter->enables, 2);
    EXPECT_TRUE(pool->Despawn(copy));
    // Despawning twice still succeeds but does not disable again, so the count stays at 2, one for
    // each time the copy was really parked.
    EXPECT_TRUE(pool->Despawn(copy)) << "an idle copy stays as it is";
    EXPECT_EQ(counter->disables, 2);
}

TEST_F(ObjectPoolTest, PreloadMakesIdleCopiesUpToTheCount)
{
    EXPECT_TRUE(pool->Preload(prototype, 3));
    EXPECT_EQ(made, 3);
    EXPECT_EQ(pool->IdleCount(prototype), 3u);
    // The count is a target for the copies waiting, not a number to add: three are idle, so asking
    // for two makes none.
    EXPECT_TRUE(pool->Preload(prototype, 2));
    EXPECT_EQ(made, 3) << "enough copies wait already";

    for (int i = 0; i < 3; ++i) {
        GameObject* copy = pool->Spawn(prototype, &parent->transform());
        ASSERT_NE(copy, nullptr);
        // One enable after the spawn means the count was still 0 while the copy waited.
        EXPECT_EQ(copy->GetComponent<Counter>()->enables, 1) << "preloaded copies wake only when spawned";
    }
    EXPECT_EQ(made, 3);
    pool->Spawn(prototype, &parent->transform());
    EXPECT_EQ(made, 4);
}

TEST_F(ObjectPoolTest, AForeignObjectIsRefusedAndLeftAlone)
{
    ObjectPool otherPool;
    otherPool.SetFactory(prototype, [](Transform* under) { return GameObject::Create("Elsewhere", under); });
    GameObject* othersCopy = otherPool.Spawn(prototype, &parent->transform());
    GameObject* stranger = GameObject::Create("Stranger", &parent->transform());

    // Three kinds of foreign object: one no pool made, a copy that another pool made from the same
    // prototype, and the prototype itself. Sharing a prototype is therefore not enough to belong
    // to a pool.
    for (GameObject* foreign : { stranger, othersCopy, prototype }) {
        SCOPED_TRACE(foreign->name());
        const bool wasActive = foreign->activeSelf();
        Transform* wasParent = foreign->transform().parent();
        LogCapture log;
        EXPECT_FALSE(pool->Despawn(foreign));
        EXPECT_TRUE(log.Contains("refused to despawn " + foreign->name()));
        EXPECT_EQ(foreign->activeSelf(), wasActive);
        EXPECT_EQ(foreign->transform().parent(), wasParent);
        EXPECT_FALSE(pool->Owns(foreign));
    }
    // The refusal must not disturb the records of the pool that does own the copy.
    EXPECT_TRUE(otherPool.IsSpawned(othersCopy));
}

TEST_F(ObjectPoolTest, ADestroyedCopyIsNeverHandedOut)
{
    struct Case {
        const char* name;
        bool despawnFirst; // destroyed while parked, else while handed out
        bool freeBeforeSpawn;
    };
    const Case cases[] = {
        { "destroyed while spawned, freed", false, true },
        { "destroyed while spawned, not yet freed", false, false },
        { "destroyed while parked, freed", true, true },
        { "destroyed while parked, not yet freed", true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts over in the order the fixture uses: the pool first, then the engine,
        // then a new setup, which also sets "made" back to 0.
        pool.reset();
        Engine::Reset();
        SetUp();
        GameObject* copy = pool->Spawn(prototype, &parent->transform());
        if (c.despawnFirst)
            pool->Despawn(copy);
        Destroy(copy);
        // Ownership ends as soon as the copy is marked, before the frame that frees it.
        EXPECT_FALSE(pool->Owns(copy));
        if (c.freeBeforeSpawn)
            Frames(1);
        GameObject* next = pool->Spawn(prototype, &parent->transform());
        ASSERT_NE(next, nullptr);
        EXPECT_FALSE(next->IsMarkedDestroyed());
        // One for the destroyed copy and one for its replacement. A count of 1 would mean the
        // destroyed copy had been handed out again.
        EXPECT_EQ(made, 2);
        EXPECT_EQ(pool->IdleCount(prototype), 0u);
    }
}

TEST_F(ObjectPoolTest, SpawningWithoutAFactoryOrACopyFails)
{
    GameObject* unknown = GameObject::Create("Unknown");
    {
        LogCapture log;
        EXPECT_EQ(pool->Spawn(unknown, &parent->transform()), nullptr);
        EXPECT_FALSE(pool->Preload(unknown, 2));
        // Spawn and Preload each report their own refusal, hence two lines.
        EXPECT_EQ(log.Count("without a factory"), 2);
    }
    // A factory that returns null is a different failure from having none: Spawn still gives null,
    // but the log says that no copy was made.
    pool->SetFactory(unknown, [](Transform*) -> GameObject* { return nullptr; });
    LogCapture log;
    EXPECT_EQ(pool->Spawn(unknown, &parent->transform()), nullptr);
    EXPECT_TRUE(log.Contains("made no copy"));
}

TEST_F(ObjectPoolTest, SpawningAtTheTopLevel)
{
    // A null parent asks for a copy at the top level. Despawn still moves it under the pool's
    // holder like any other.
    GameObject* copy = pool->Spawn(prototype, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().parent(), nullptr);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_TRUE(pool->Despawn(copy));
    EXPECT_EQ(copy->transform().parent(), pool->Holder());
}

TEST_F(ObjectPoolTest, TheParkedCopiesGoWithThePool)
{
    GameObject* kept = pool->Spawn(prototype, &parent->transform());
    GameObject* parked = pool->Spawn(prototype, &parent->transform());
    pool->Despawn(parked);
    // The refs are taken while both objects live. They turn false once their object is freed, so
    // they can be tested afterwards, when a raw pointer could dangle.
    Ref<GameObject> keptRef = kept;
    Ref<GameObject> parkedRef = parked;
    pool.reset();
    // Lets the frame end, so that the parked copy destroyed along with the pool is really freed.
    Frames(1);
    EXPECT_FALSE(parkedRef);
    EXPECT_TRUE(keptRef) << "a handed-out copy belongs to its parent now";
}

TEST_F(ObjectPoolTest, APrototypeCanBeCopiedAsItIs)
{
    GameObject* row = GameObject::Create("Row");
    GameObject::Create("Label", &row->transform());
    row->SetActive(false);
    ObjectPool rows;
    // Without a function the pool copies the prototype itself, children included, as the "Label"
    // check shows.
    rows.SetFactory(row);

    GameObject* copy = rows.Spawn(row, &parent->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, row);
    EXPECT_EQ(copy->name(), "Row");
    EXPECT_NE(copy->transform().Find("Label"), nullptr);
    EXPECT_TRUE(copy->activeInHierarchy()) << "the inactive prototype's copy is switched on";
    EXPECT_FALSE(row->activeSelf()) << "the prototype is left as it was";
    rows.Despawn(copy);
    // Besides proving reuse, this hands out the only copy again. None is idle when the prototype
    // is destroyed, so the last Spawn has to try to make a new one.
    EXPECT_EQ(rows.Spawn(row, &parent->transform()), copy);

    Destroy(row); // marked now, freed at the end of the frame
    LogCapture log;
    EXPECT_EQ(rows.Spawn(row, &parent->transform()), nullptr) << "a destroyed prototype makes no more copies";
    EXPECT_TRUE(log.Contains("made no copy"));
}
