/*
 * Collects keys, pointer events and text as they arrive and turns them into the state the game
 * reads, once per input phase. The Queue methods only append, BeginFrame replays the queues, and
 * the Get methods and inputString read the result. Everything lives in one shared state.
 */
#include "platform/Input.h"

#include "platform/Engine.h"

#include <array>

namespace velmora::platform {

namespace {

// End must stay the last key code: the arrays are sized by it and indexed without a bounds check.
constexpr size_t kKeyCount = static_cast<size_t>(KeyCode::End) + 1;

struct KeyChange {
    KeyCode key;
    bool down;
};

struct InputState {
    std::array<bool, kKeyCount> held {};
    std::array<bool, kKeyCount> downThisFrame {};
    std::array<bool, kKeyCount> upThisFrame {};
    std::vector<KeyChange> queuedKeys;
    std::vector<PointerEvent> queuedPointer;
    std::string queuedText;
    std::string text;
    Input::PointerHandler pointerHandler;
    int hook = 0;
};

InputState& State()
{
    static InputState state;
    // Hooked in on first use, so no start-up call is needed.
    if (!state.hook)
        state.hook = Engine::AddHook(FramePhase::Input, [] { Input::BeginFrame(); });
    return state;
}

size_t Index(KeyCode key) { return static_cast<size_t>(key); }

} // namespace

bool Input::GetKeyDown(KeyCode key) { return State().downThisFrame[Index(key)]; }
bool Input::GetKey(KeyCode key) { return State().held[Index(key)]; }
bool Input::GetKeyUp(KeyCode key) { return State().upThisFrame[Index(key)]; }
const std::string& Input::inputString() { return State().text; }

void Input::QueueKeyDown(KeyCode key) { State().queuedKeys.push_back({ key, true }); }
void Input::QueueKeyUp(KeyCode key) { State().queuedKeys.push_back({ key, false }); }
void Input::QueueText(std::string utf8) { State().queuedText += utf8; }
void Input::QueuePointer(PointerEvent event) { State().queuedPointer.push_back(event); }
void Input::SetPointerHandler(PointerHandler handler) { State().pointerHandler = std::move(handler); }

void Input::BeginFrame()
{
    auto& state = State();
    state.downThisFrame.fill(false);
    state.upThisFrame.fill(false);
    // Replayed in order against held. A press and release queued together set both flags and leave
    // the key up; a repeated press of a held key changes nothing.
    for (const auto& change : state.queuedKeys) {
        const size_t i = Index(change.key);
        if (change.down && !state.held[i]) {
            state.held[i] = true;
            state.downThisFrame[i] = true;
        } else if (!change.down && state.held[i]) {
            state.held[i] = false;
            state.upThisFrame[i] = true;
        }
    }
    state.queuedKeys.clear();
    state.text = std::move(state.queuedText);
    state.queuedText.clear();

    // Taken out first, so an event queued by the handler waits for the next frame instead of
    // altering the list being walked. Without a handler the events are dropped.
    std::vector<PointerEvent> events;
    events.swap(state.queuedPointer);
    if (state.pointerHandler)
        for (const auto& event : events)
            state.pointerHandler(event);
}

void Input::Reset()
{
    // The pointer handler and the engine hook stay in place.
    auto& state = State();
    state.held.fill(false);
    state.downThisFrame.fill(false);
    state.upThisFrame.fill(false);
    state.queuedKeys.clear();
    state.queuedPointer.clear();
    state.queuedText.clear();
    state.text.clear();
}

} // namespace velmora::platform
