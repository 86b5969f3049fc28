# The game's pictures and sounds are drawn by tools/artgen at build time
# into data/Image, data/Image.vovadiru and data/Sound (not committed).  The
# generator is always built optimised and without sanitizers, so a debug
# build pays seconds for it, and it runs again only when its sources, the
# data lists it reads (jobs, designs, monsters) or the fonts change, or when
# its stamp in data/Image has been removed.
if(SDL2_FOUND AND NOT HV_FUZZ)
  file(GLOB HV_ARTGEN_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tools/artgen/*.cpp")
  add_executable(artgen ${HV_ARTGEN_SOURCES})
  target_include_directories(artgen PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(artgen PRIVATE PkgConfig::SDL2)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(artgen PRIVATE -O2 -fno-sanitize=all)
    target_link_options(artgen PRIVATE -fno-sanitize=all)
  endif()
  file(GLOB HV_ART_INPUTS CONFIGURE_DEPENDS
       "${CMAKE_SOURCE_DIR}/data/Series/*.txt" "${CMAKE_SOURCE_DIR}/data/Design/*.txt"
       "${CMAKE_SOURCE_DIR}/data/Image/*.ttf")
  set(HV_ART_STAMP "${CMAKE_SOURCE_DIR}/data/Image/.artgen-stamp")
  add_custom_command(
    OUTPUT "${HV_ART_STAMP}"
    COMMAND artgen "${CMAKE_SOURCE_DIR}/data" "${HV_ART_STAMP}"
    DEPENDS artgen ${HV_ART_INPUTS}
    COMMENT "Drawing the game's art and sounds into data/"
    VERBATIM)
  add_custom_target(art_data ALL DEPENDS "${HV_ART_STAMP}")
endif()
