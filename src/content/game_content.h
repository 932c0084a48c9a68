#pragma once
// Everything a designer made, handed to the engine at start-up: resource templates, scenes and
// the objects that live for the whole run (the save controller, the audio object and the advert
// controller).

namespace eng {
class Engine;
}

namespace content {

/// Registers every template and scene of the game with `engine`. Call once, before any load.
void RegisterContent(eng::Engine& engine);

/// Creates the long-lived objects the first scene would carry: the save controller (which loads
/// the save at once), the audio object and the advert controller. All survive every scene load;
/// later copies remove themselves. Install the engine's services (eng::Services) before this
/// when the local set with default settings is not wanted.
void CreatePersistentObjects(eng::Engine& engine);

}  // namespace content
