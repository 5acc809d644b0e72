#include "platform/Object.h"

#include <vector>

namespace velmora::platform {

namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct HandleTable {
    std::vector<Slot> slots { Slot {} }; // slot 0 stays empty: index 0 means "none"
    std::vector<uint32_t> freeList;
    size_t live = 0;
};

HandleTable& Table()
{
    // Never destroyed, so objects freed during the program's exit still find it.
    static auto& table = *new HandleTable;
    return table;
}

} // namespace

Object::Object()
{
    auto& table = Table();
    uint32_t index;
    if (!table.freeList.empty()) {
        index = table.freeList.back();
        table.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(table.slots.size());
        table.slots.push_back({});
    }
    table.slots[index].object = this;
    mId = { index, table.slots[index].generation };
    ++table.live;
}

Object::~Object()
{
    auto& table = Table();
    auto& slot = table.slots[mId.index];
    slot.object = nullptr;
    ++slot.generation;
    table.freeList.push_back(mId.index);
    --table.live;
}

Object* Object::Resolve(ObjectId id)
{
    auto& table = Table();
    if (id.index == 0 || id.index >= table.slots.size())
        return nullptr;
    const auto& slot = table.slots[id.index];
    if (slot.generation != id.generation || !slot.object || slot.object->mMarkedDestroyed)
        return nullptr;
    return slot.object;
}

Object* Object::ResolveIncludingMarked(ObjectId id)
{
    auto& table = Table();
    if (id.index == 0 || id.index >= table.slots.size())
        return nullptr;
    const auto& slot = table.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

size_t Object::LiveCount() { return Table().live; }

} // namespace velmora::platform
