/*
 * Keeps the table of registered scenes and the list of loaded ones, and defers loads and unloads
 * to a fixed point. Requests go through Queue into a pending list; ProcessPending later takes that
 * list in order, runs LoadNow or UnloadNow and marks each operation done through Finish. All of it
 * works on the one SceneState, which has no lock.
 */
#include "platform/SceneManager.h"

#include "platform/GameObject.h"
#include "platform/Lifecycle.h"
#include "platform/Log.h"
#include "platform/Scene.h"

#include <algorithm>

namespace velmora::platform {

namespace {

struct Registration {
    int buildIndex;
    std::string name;
    SceneManager::Builder builder;
};

struct PendingOperation {
    bool load = true;
    // Zero or more selects the scene by index; a negative value means name is used instead.
    int buildIndex = -1;
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Single;
    std::shared_ptr<AsyncOperation> operation;
};

struct SceneState {
    std::vector<Registration> registrations;
    std::vector<std::unique_ptr<Scene>> loaded;
    // Held apart from loaded, so a single load, which empties loaded, doesn't touch it.
    std::unique_ptr<Scene> kept;
    // Non-owning pointer to an entry of loaded, or null; UnloadNow moves it on when that entry
    // goes.
    Scene* active = nullptr;
    std::vector<PendingOperation> pending;
    SceneManager::ContentLoader contentLoader;
};

SceneState& State()
{
    // Never destroyed: scenes left at exit would otherwise be freed after the other engine
    // tables they use are gone. The process ends without freeing them (Engine::Reset frees).
    static auto& state = *new SceneState;
    return state;
}

// A non-negative index decides alone and the name is ignored. The result points into the
// registrations vector, so a later RegisterScene or ClearRegistrations can invalidate it.
const Registration* FindRegistration(int buildIndex, std::string_view name)
{
    for (const auto& r : State().registrations)
        if ((buildIndex >= 0 && r.buildIndex == buildIndex) || (buildIndex < 0 && r.name == name))
            return &r;
    return nullptr;
}

// Marks every top-level object before freeing the first, so the others are already marked while
// one tree is torn down. The Scene itself survives, empty, which Reset relies on for the kept
// scene.
void FreeScene(Scene& scene)
{
    for (auto& root : scene.rootObjects())
        Lifecycle::MarkDestroy(*root);
    // Top-level objects go last to first, like children.
    while (!scene.rootObjects().empty()) {
        GameObject* last = scene.rootObjects().back().get();
        Lifecycle::FreeTree(scene.TakeRoot(last));
    }
}

void Finish(PendingOperation& op)
{
    op.operation->progress = 1;
    op.operation->isDone = true;
    // The callback is moved to a local and isDone is already set, so a callback that inspects its
    // operation finds it finished.
    if (auto completed = std::move(op.operation->completed))
        completed();
}

void UnloadNow(Scene* scene)
{
    auto& state = State();
    // A null or unknown pointer matches no entry and the call does nothing; ProcessPending relies
    // on this when a scene isn't found.
    auto it = std::find_if(state.loaded.begin(), state.loaded.end(), [&](auto& s) { return s.get() == scene; });
    if (it == state.loaded.end())
        return;
    FreeScene(*scene);
    // Holds the Scene until the function returns, so it is destroyed only after the list and the
    // active pointer no longer refer to it. If C is active in A, B, C and is unloaded, B becomes
    // active.
    std::unique_ptr<Scene> gone = std::move(*it);
    state.loaded.erase(it);
    if (state.active == scene)
        state.active = state.loaded.empty() ? nullptr : state.loaded.back().get();
}

void LoadNow(const Registration& registration, LoadSceneMode mode)
{
    auto& state = State();
    if (mode == LoadSceneMode::Single) {
        while (!state.loaded.empty())
            UnloadNow(state.loaded.back().get());
    }
    state.loaded.push_back(std::make_unique<Scene>(registration.buildIndex, registration.name));
    Scene* scene = state.loaded.back().get();
    if (mode == LoadSceneMode::Single || !state.active)
        state.active = scene;
    // Objects made while the content is built land in the new scene.
    Scene* previous = state.active;
    state.active = scene;
    if (registration.builder)
        registration.builder(*scene);
    else if (!state.contentLoader || !state.contentLoader(*scene))
        Log::Error("[SceneManager] scene \"" + registration.name + "\" has no content");
    if (mode == LoadSceneMode::Additive)
        state.active = previous;
}

std::shared_ptr<AsyncOperation> Queue(bool load, int buildIndex, std::string_view name, LoadSceneMode mode)
{
    auto op = std::make_shared<AsyncOperation>();
    // An unknown scene is reported at once and its operation comes back already done, so a caller
    // waiting on isDone isn't held up. Unloads aren't checked here, because a load queued earlier
    // may still bring the scene in.
    if (load && !FindRegistration(buildIndex, name)) {
        Log::Error("[SceneManager] no scene registered as "
            + (buildIndex >= 0 ? std::to_string(buildIndex) : "\"" + std::string(name) + "\""));
        op->isDone = true;
        return op;
    }
    State().pending.push_back({ load, buildIndex, std::string(name), mode, op });
    return op;
}

} // namespace

void SceneManager::RegisterScene(int buildIndex, std::string name, Builder builder)
{
    auto& regs = State().registrations;
    // Drops a match on either key, so index and name each stay unique: adding (1, "Shop") to (1,
    // "Menu") and (2, "Shop") leaves one entry.
    std::erase_if(regs, [&](const Registration& r) { return r.buildIndex == buildIndex || r.name == name; });
    regs.push_back({ buildIndex, std::move(name), std::move(builder) });
}

void SceneManager::ClearRegistrations() { State().registrations.clear(); }

int SceneManager::SceneCountInBuildSettings() { return static_cast<int>(State().registrations.size()); }

// The operation is discarded, so the caller can't hold back activation; the load is still deferred
// to ProcessPending.
void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) { Queue(true, buildIndex, {}, mode); }
void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) { Queue(true, -1, name, mode); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode)
{
    return Queue(true, buildIndex, {}, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode)
{
    return Queue(true, -1, name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name)
{
    // The mode is only a filler, as unloads don't read it.
    return Queue(false, -1, name, LoadSceneMode::Single);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex)
{
    return Queue(false, buildIndex, {}, LoadSceneMode::Single);
}

// Never returns null, but may add a scene to the loaded list as a side effect.
Scene* SceneManager::GetActiveScene()
{
    auto& state = State();
    if (!state.active) {
        // Objects always need a home: an unnamed scene until the first load replaces it.
        state.loaded.push_back(std::make_unique<Scene>(-1, "Untitled"));
        state.active = state.loaded.back().get();
    }
    return state.active;
}

// Accepts only a scene from the loaded list, so null and the kept-objects scene are refused. The
// argument is compared by address and not dereferenced.
bool SceneManager::SetActiveScene(Scene* scene)
{
    for (auto& s : State().loaded) {
        if (s.get() == scene) {
            State().active = scene;
            return true;
        }
    }
    return false;
}

// If the same scene was loaded additively more than once, the earliest loaded copy is returned.
Scene* SceneManager::GetSceneByName(std::string_view name)
{
    for (auto& s : State().loaded)
        if (s->name() == name)
            return s.get();
    return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex)
{
    for (auto& s : State().loaded)
        if (s->buildIndex() == buildIndex)
            return s.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes()
{
    std::vector<Scene*> scenes;
    for (auto& s : State().loaded)
        scenes.push_back(s.get());
    return scenes;
}

// Created on first use and not replaced afterwards; Reset empties it but keeps the Scene, so the
// reference stays valid.
Scene& SceneManager::DontDestroyOnLoadScene()
{
    auto& kept = State().kept;
    if (!kept)
        kept = std::make_unique<Scene>(-1, "DontDestroyOnLoad");
    return *kept;
}

void SceneManager::SetContentLoader(ContentLoader loader) { State().contentLoader = std::move(loader); }

void SceneManager::ProcessPending()
{
    auto& state = State();
    std::vector<PendingOperation> ops;
    // Swapping the list out lets builders and callbacks queue more operations without disturbing
    // this loop.
    ops.swap(state.pending);
    std::vector<PendingOperation> held;
    for (auto& op : ops) {
        if (op.load) {
            if (!op.operation->allowSceneActivation) {
                // A held load goes back in the queue for the next call, and doesn't block the
                // operations behind it.
                op.operation->progress = 0.9f;
                held.push_back(std::move(op));
                continue;
            }
            // Looked up again because registrations may have changed since the request was queued.
            if (const Registration* r = FindRegistration(op.buildIndex, op.name)) {
                const Registration copy = *r; // a builder may register scenes
                LoadNow(copy, op.mode);
            }
        } else {
            Scene* scene = op.buildIndex >= 0 ? GetSceneByBuildIndex(op.buildIndex) : GetSceneByName(op.name);
            if (!scene)
                Log::Warning("[SceneManager] unload of a scene that is not loaded: "
                    + (op.buildIndex >= 0 ? std::to_string(op.buildIndex) : op.name));
            UnloadNow(scene);
        }
        Finish(op);
    }
    // Operations asked for during these loads wait for the next frame, after the held ones.
    held.insert(held.end(), std::make_move_iterator(state.pending.begin()), std::make_move_iterator(state.pending.end()));
    state.pending = std::move(held);
}

// Frees the loaded scenes and the kept objects and discards queued operations. Registrations and
// the content loader stay in place.
void SceneManager::Reset()
{
    auto& state = State();
    state.pending.clear();
    while (!state.loaded.empty())
        UnloadNow(state.loaded.back().get());
    if (state.kept)
        FreeScene(*state.kept);
    state.active = nullptr;
}

} // namespace velmora::platform
