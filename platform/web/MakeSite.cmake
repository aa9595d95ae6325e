# Puts the site together: the page and its shell, the game's .js and .wasm,
# both languages' atlas pages (the page fetches only its own language's),
# the effects, and the music in every format there is (Ogg Vorbis, and MP3
# from the native build's web-music folder; the page picks the first its
# browser plays). Run by the build with cmake -P.
#   SITE    the site folder         SHELL  the page's source folder
#   ASSETS  the native build's assets
#   GAME_JS, GAME_WASM  the linked game
foreach(var SITE SHELL ASSETS GAME_JS GAME_WASM)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "MakeSite.cmake needs -D${var}=...")
  endif()
endforeach()
if(NOT EXISTS ${ASSETS}/atlas/index-en.txt)
  message(FATAL_ERROR "no atlas in ${ASSETS}: build the native game first (./dev.sh build)")
endif()

file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE}/assets/atlas ${SITE}/assets/sound/se ${SITE}/assets/sound/bgm ${SITE}/icons)
file(GLOB shell_files ${SHELL}/*)
list(FILTER shell_files EXCLUDE REGEX "sw\\.js$")
file(COPY ${shell_files} ${GAME_JS} ${GAME_WASM} DESTINATION ${SITE})
file(GLOB atlas ${ASSETS}/atlas/*.png ${ASSETS}/atlas/index-*.txt)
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

# The service worker keeps the game for offline starts; its cache is named
# after what it serves, so a new build replaces the old cache.
set(stamp "")
foreach(f ${GAME_JS} ${GAME_WASM} ${shell_files} ${SHELL}/sw.js)
  file(SHA256 ${f} h)
  string(APPEND stamp ${h})
endforeach()
string(SHA256 version "${stamp}")
string(SUBSTRING ${version} 0 16 version)
file(READ ${SHELL}/sw.js sw)
string(REPLACE "@VERSION@" "${version}" sw "${sw}")
file(WRITE ${SITE}/sw.js "${sw}")
