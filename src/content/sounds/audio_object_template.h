#pragma once
// The audio object: tagged "Audio", its first component the music source, then the audio
// controller with every cue's clip from the sound bank. The first scene that holds it keeps it
// for the whole run; copies in later scenes remove themselves.

#include <string_view>

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace content {

/// The template's path in the resources.
inline constexpr std::string_view kAudioTemplatePath = "Audio";

/// Builds the audio object now (inside a scene builder or a template).
eng::GameObject& BuildAudioObject(eng::Engine& engine);

/// Registers the "Audio" template and adds the bank's clips to the engine's audio registry.
void RegisterAudioTemplate(eng::Engine& engine);

}  // namespace content
