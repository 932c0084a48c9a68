# Warnings every target of ours gets; third-party headers come in as SYSTEM includes.
add_library(wb_warnings INTERFACE)
target_compile_options(wb_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wformat=2 -Wimplicit-fallthrough)
