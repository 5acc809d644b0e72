#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {

class Scene;

enum class LoadSceneMode { Single, Additive };

// The state of a background load or unload. A load whose activation is held
// (allowSceneActivation false) waits at progress 0.9 until it is released.
struct AsyncOperation {
    bool allowSceneActivation = true;
    float progress = 0;
    bool isDone = false;
    std::function<void()> completed; // runs once, when the operation is done
};

// Scenes by build index and name. A scene's content is the JSON scene file
// "Scenes/<name>" under the resource root, or a builder given at registration.
// Loads and unloads take effect at the end of the frame in which they were asked for,
// after the marked objects were freed; a single load first unloads every loaded scene
// (objects kept with DontDestroyOnLoad survive).
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void RegisterScene(int buildIndex, std::string name, Builder builder = nullptr);
    static void ClearRegistrations();
    static int SceneCountInBuildSettings();

    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);

    // The scene new top-level objects go to: the most recently loaded one, unless set.
    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(std::string_view name);
    static Scene* GetSceneByBuildIndex(int buildIndex);
    // Loaded scenes in load order (the kept-objects scene is not among them).
    static std::vector<Scene*> LoadedScenes();
    // The scene that holds the objects kept across loads.
    static Scene& DontDestroyOnLoadScene();

    // Builds a scene's content from its scene file when no builder was registered (the
    // template module installs it). Returns false when the scene file is missing or bad.
    using ContentLoader = std::function<bool(Scene&)>;
    static void SetContentLoader(ContentLoader loader);

    // Engine internals: apply the loads asked for this frame; drop everything (tests).
    static void ProcessPending();
    static void Reset();
};

} // namespace velmora::platform
