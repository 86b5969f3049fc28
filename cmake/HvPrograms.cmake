# The three programs: logic + a front end.  Each front end is built once its
# folder holds sources; a program is built once its front end exists.
# Each program is the same entry point compiled with its own HV_PROGRAM_*
# definition; the main program itself lives in hv_logic.
set(HV_MAIN_SOURCE "${CMAKE_SOURCE_DIR}/modes/main.cpp")

if(SDL2_FOUND)
  # The chip viewer is a second SDL window, shared by the SDL programs.
  add_library(hv_chipviewer STATIC "${CMAKE_SOURCE_DIR}/chips/qrl_viewer.cpp")
  target_link_libraries(hv_chipviewer PUBLIC hv_logic PkgConfig::SDL2)
  hv_add_folder_library(hv_gfx FOLDERS gfx LIBS hv_chipviewer hv_logic PkgConfig::SDL2)
  hv_add_folder_library(hv_text_sdl FOLDERS text LIBS hv_chipviewer hv_logic PkgConfig::SDL2)
  # The text front end's stage file serves both text programs; this copy is
  # the SDL2 terminal's.
  target_compile_definitions(hv_text_sdl PRIVATE HV_TEXT_SDL=1)
endif()
hv_add_folder_library(hv_text_gdi FOLDERS text EXCLUDE "/text/ascii_sdl[^/]*\\.cpp$" LIBS hv_logic)
# The terminal window of hvarena-gdi is an X11 window drawn with Xft: the
# build stops without them rather than leave the program out.
if(NOT X11_FOUND)
  message(FATAL_ERROR "libX11 not found (Debian: libx11-dev); hvarena-gdi needs it")
endif()
pkg_check_modules(XFT IMPORTED_TARGET xft fontconfig)
if(NOT XFT_FOUND)
  message(FATAL_ERROR "Xft and fontconfig not found (Debian: libxft-dev); hvarena-gdi needs them")
endif()
hv_add_folder_library(hv_gditerm FOLDERS gditerm LIBS hv_logic X11::X11 PkgConfig::XFT)

function(hv_add_program name)
  cmake_parse_arguments(ARG "" "" "LIBS;DEFS;REQUIRES" ${ARGN})
  if(NOT EXISTS "${HV_MAIN_SOURCE}")
    return()
  endif()
  foreach(file IN LISTS ARG_REQUIRES)
    if(NOT EXISTS "${CMAKE_SOURCE_DIR}/${file}")
      return()
    endif()
  endforeach()
  foreach(lib IN LISTS ARG_LIBS)
    if(NOT TARGET ${lib})
      return()
    endif()
  endforeach()
  add_executable(${name} "${HV_MAIN_SOURCE}")
  target_compile_definitions(${name} PRIVATE ${ARG_DEFS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
endfunction()

hv_add_program(hvarena LIBS hv_gfx hv_logic DEFS HV_PROGRAM_GRAPHICAL=1)
# The text programs are assembled once the text front end joins the start-up
# order (its stage file).
hv_add_program(hvarena-tty LIBS hv_text_sdl hv_logic DEFS HV_PROGRAM_TTY=1 REQUIRES text/constages.cpp)
hv_add_program(hvarena-gdi LIBS hv_text_gdi hv_gditerm hv_logic DEFS HV_PROGRAM_GDI=1 REQUIRES text/constages.cpp)
