# Each way an include can break the layers, alone in a tree of its own, must be named by the
# build's check; the includes the layers allow must pass it.
#   cmake -DWORK_DIR=dir -P tests/layering/layering_test.cmake
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/CheckLayers.cmake")

# file below src/ | its include line | what the check must say ("" when it must pass)
set(cases
  "engine/core/a.cpp|#include \"game/state/game_manager.h\"|engine code may not include game"
  "engine/core/a.h|#include \"content/game_content.h\"|engine code may not include content"
  "engine/ui/a.cpp|#include \"app/app_main.h\"|engine code may not include app"
  "engine/core/a.cpp|#include \"../../game/battle/spawn_enemy.h\"|engine code may not include game"
  "engine/core/a.cpp|  #  include <game/state/game_manager.h>|engine code may not include game"
  "engine/core/a.cpp|#include \"engine/platform/sdl_app.h\"|engine code may not include platform"
  "engine/audio/a.cpp|#include <SDL.h>|engine code may not include sdl"
  "game/battle/a.cpp|#include \"content/scenes/gameplay_scene.h\"|game code may not include content"
  "game/battle/a.cpp|#include \"app/bot.h\"|game code may not include app"
  "game/menus/a.cpp|#include \"engine/platform/sdl_app.h\"|game code may not include platform"
  "game/audio/a.cpp|#include <SDL2/SDL_mixer.h>|game code may not include sdl"
  "content/sounds/a.cpp|#include \"SDL_audio.h\"|content code may not include sdl"
  "content/scenes/a.cpp|#include \"app/bot.h\"|content code may not include app"
  "app/a.cpp|#include <SDL.h>|app code may not include sdl"
  "engine/platform/a.cpp|#include \"game/state/game_manager.h\"|platform code may not include game"
  "engine/platform/a.cpp|#include <SDL.h>|"
  "engine/core/a.cpp|#include \"engine/core/engine.h\"|"
  "engine/core/a.cpp|#include \"handle.h\"|"
  "game/battle/a.cpp|#include \"engine/core/engine.h\"|"
  "content/scenes/a.cpp|#include \"game/battle/spawn_enemy.h\"|"
  "app/a.cpp|#include \"engine/platform/sdl_app.h\"|"
  "app/a.cpp|#include \"content/game_content.h\"|"
  "game/state/a.cpp|#include <vector>|"
)

set(wrong "")
set(n 0)
foreach(case IN LISTS cases)
  math(EXPR n "${n} + 1")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 file)
  list(GET parts 1 line)
  list(LENGTH parts count)
  set(want "")
  if(count GREATER 2)
    list(GET parts 2 want)
  endif()
  set(root "${WORK_DIR}/case${n}/src")
  file(REMOVE_RECURSE "${WORK_DIR}/case${n}")
  file(WRITE "${root}/${file}" "// a file of the ${file} kind\n${line}\nint x;\n")
  wb_check_layers("${root}" said)
  if(want STREQUAL "" AND said)
    list(APPEND wrong "${file} with '${line}' was refused: ${said}")
  elseif(NOT want STREQUAL "" AND NOT said MATCHES "src/${file}: ${want}: ")
    list(APPEND wrong "${file} with '${line}' gave '${said}', wanted '${want}'")
  endif()
endforeach()
if(wrong)
  list(JOIN wrong "\n  " shown)
  message(FATAL_ERROR "the layering check went wrong:\n  ${shown}")
endif()
message(STATUS "${n} cases: each breach named, each allowed include passed")
