# Puts the site together: the page and its shell, the game's .js and .wasm,
# both languages' atlas pages at every density (the page fetches only its
# own language's at its screen's density),
# the effects, and the music in every format there is (Ogg Vorbis, and MP3
# from the native build's web-music folder; the page picks the first its
# browser plays). Run by the build with cmake -P.
#   SITE    the site folder         SHELL  the page's source folder
#   ASSETS  the native build's assets (its web-assets folder beside them
#           holds the web's packing of the atlas)
#   GAME_JS, GAME_WASM  the linked game
foreach(var SITE SHELL ASSETS GAME_JS GAME_WASM)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "MakeSite.cmake needs -D${var}=...")
  endif()
endforeach()
if(NOT EXISTS ${ASSETS}/../web-assets/atlas/index-en.txt)
  message(FATAL_ERROR "no web atlas beside ${ASSETS}: build the native game first (./dev.sh build)")
endif()

file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE}/assets/atlas ${SITE}/assets/sound/se ${SITE}/assets/sound/bgm ${SITE}/icons)
file(GLOB shell_files ${SHELL}/*)
list(FILTER shell_files EXCLUDE REGEX "sw\\.js$")
file(COPY ${shell_files} ${GAME_JS} ${GAME_WASM} DESTINATION ${SITE})
set(web_atlas ${ASSETS}/../web-assets/atlas)
file(GLOB atlas ${web_atlas}/*.png ${web_atlas}/*.webp ${web_atlas}/index-*.txt)
file(COPY ${atlas} DESTINATION ${SITE}/assets/atlas)
file(GLOB effects ${ASSETS}/sound/se/*.wav)
file(COPY ${effects} DESTINATION ${SITE}/assets/sound/se)
file(GLOB music ${ASSETS}/sound/bgm/*.ogg ${ASSETS}/sound/bgm/*.wav ${ASSETS}/../web-music/*.mp3)
file(COPY ${music} DESTINATION ${SITE}/assets/sound/bgm)
file(GLOB icons ${ASSETS}/../icons/web/*.png)
if(NOT icons)
  message(FATAL_ERROR "no web icons beside ${ASSETS}: build the native game first (./dev.sh build)")
endif()
file(COPY ${icons} DESTINATION ${SITE}/icons)

# The music files there are, for the page to choose from.
set(list "")
file(GLOB shipped RELATIVE ${SITE}/assets ${SITE}/assets/sound/bgm/*)
list(SORT shipped)
foreach(f ${shipped})
  string(APPEND list "\"${f}\",")
endforeach()
string(REGEX REPLACE ",$" "" list "${list}")
file(WRITE ${SITE}/assets/music.json "[${list}]\n")

# The service worker with the size and hash of every file (its cache is
# named after that list, so a new build replaces the old cache), and the
# brotli and gzip copies of the text, wasm and JSON files.
find_program(NODE node REQUIRED)
execute_process(COMMAND ${NODE} ${CMAKE_CURRENT_LIST_DIR}/pack-site.mjs ${SITE} ${SHELL}/sw.js RESULT_VARIABLE packed)
if(NOT packed EQUAL 0)
  message(FATAL_ERROR "pack-site.mjs failed (${packed})")
endif()
