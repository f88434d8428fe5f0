# Gathers what the page packs into one folder, laid out as the program looks for it:
#   /content                      the content folder as it is
#   /node_modules/@twemoji/svg    only the Twemoji pictures that content/sprites.json names
#   /generated                    the built sounds and the English words, as Ogg Vorbis (a tenth of the WAV size),
#                                 and the selector's tiles
#   /usr/share/fonts/...          the two fonts the painter opens, cut down to the letters the texts use
# and, beside it, WORDS/<language>/Talks: the words of every other language, packed apart and fetched when
# that language is chosen.
# cmake -DSOURCE=<tree> -DGENERATED=<host build>/content -DSTAGE=<folder> -DWORDS=<folder> -DOGGENC=<oggenc>
#       -DPYTHON=<python3> -P stage-content.cmake
# Files already staged and newer than their source are kept, so a rebuild redoes only what changed.
cmake_minimum_required(VERSION 3.25)

foreach(var SOURCE GENERATED STAGE WORDS OGGENC PYTHON)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "stage-content: ${var} is not set")
  endif()
endforeach()
if(NOT IS_DIRECTORY ${GENERATED}/Sounds OR NOT IS_DIRECTORY ${GENERATED}/Talks)
  message(FATAL_ERROR "stage-content: no built sounds in ${GENERATED}; build the tapland_content target of a "
                      "desktop preset first (./web.sh does)")
endif()

# The packer reruns only when .staged is touched, which happens only when something changed.
set(changed FALSE)
function(stage_copy from to)
  if(NOT EXISTS ${to} OR ${from} IS_NEWER_THAN ${to})
    get_filename_component(dir ${to} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(COPY_FILE ${from} ${to})
    set(changed TRUE PARENT_SCOPE)
  endif()
endfunction()
function(stage_remove file)
  file(REMOVE ${file})
  set(changed TRUE PARENT_SCOPE)
endfunction()

# Content: mirrored, and files that left the source leave the stage too.
file(GLOB_RECURSE content_files RELATIVE ${SOURCE}/content ${SOURCE}/content/*)
file(GLOB_RECURSE staged_files RELATIVE ${STAGE}/content ${STAGE}/content/*)
foreach(f IN LISTS staged_files)
  if(NOT EXISTS ${SOURCE}/content/${f})
    stage_remove(${STAGE}/content/${f})
  endif()
endforeach()
foreach(f IN LISTS content_files)
  if(NOT f STREQUAL "CMakeLists.txt")
    stage_copy(${SOURCE}/content/${f} ${STAGE}/content/${f})
  endif()
endforeach()

# Pictures: the codepoints sprites.json names, nothing else of the 3,700 files.
set(twemoji ${SOURCE}/node_modules/@twemoji/svg)
file(READ ${SOURCE}/content/sprites.json sprites)
string(JSON count LENGTH ${sprites})
set(wanted_pictures)
if(IS_DIRECTORY ${twemoji} AND count GREATER 0)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON name MEMBER ${sprites} ${i})
    string(JSON code ERROR_VARIABLE no_code GET ${sprites} ${name} twemoji)
    if(NOT no_code AND EXISTS ${twemoji}/${code}.svg)
      list(APPEND wanted_pictures ${code}.svg)
      stage_copy(${twemoji}/${code}.svg ${STAGE}/node_modules/@twemoji/svg/${code}.svg)
    endif()
  endforeach()
else()
  message(WARNING "stage-content: no Twemoji pictures in ${twemoji}; the animals will be circles")
endif()

file(GLOB staged_pictures RELATIVE ${STAGE}/node_modules/@twemoji/svg ${STAGE}/node_modules/@twemoji/svg/*)
foreach(f IN LISTS staged_pictures)
  if(NOT f IN_LIST wanted_pictures)
    stage_remove(${STAGE}/node_modules/@twemoji/svg/${f})
  endif()
endforeach()

# Sounds and words: Ogg Vorbis keeps every sample count (the clip lengths stay exact). A word's file ends
# in its language ("Talks/cat_polish"); English stays in the first download, the others go to WORDS.
function(staged_clip_path clip out)
  string(REGEX REPLACE "\\.wav$" ".ogg" ogg ${clip})
  if(ogg MATCHES "^Talks/.*_([a-z]+)\\.ogg$" AND NOT CMAKE_MATCH_1 STREQUAL "english")
    set(${out} ${WORDS}/${CMAKE_MATCH_1}/${ogg} PARENT_SCOPE)
  else()
    set(${out} ${STAGE}/generated/${ogg} PARENT_SCOPE)
  endif()
endfunction()
file(GLOB_RECURSE clips RELATIVE ${GENERATED} ${GENERATED}/Sounds/*.wav ${GENERATED}/Talks/*.wav)
set(wanted_clips)
foreach(f IN LISTS clips)
  staged_clip_path(${f} ogg)
  list(APPEND wanted_clips ${ogg})
endforeach()
file(GLOB_RECURSE staged_clips ${STAGE}/generated/* ${WORDS}/*)
foreach(f IN LISTS staged_clips)
  if(NOT f IN_LIST wanted_clips)
    stage_remove(${f})
  endif()
endforeach()
foreach(f IN LISTS clips)
  staged_clip_path(${f} ogg)
  if(NOT EXISTS ${ogg} OR ${GENERATED}/${f} IS_NEWER_THAN ${ogg})
    get_filename_component(dir ${ogg} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    # The music (the tunes and the lullaby) is soft synthesized sound: at half the sample rate it is a
    # third of its size in the first download and sounds the same.
    set(resample)
    if(f MATCHES "(_tune|lullaby)\\.wav$")
      set(resample --resample 22050)
    endif()
    execute_process(COMMAND ${OGGENC} --quiet --quality=2 ${resample} --output=${ogg} ${GENERATED}/${f}
                    RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      file(REMOVE ${ogg})
      message(FATAL_ERROR "stage-content: oggenc failed on ${GENERATED}/${f}")
    endif()
    set(changed TRUE)
  endif()
endforeach()

# The selector's tiles, drawn by the desktop build from the scenes.
file(GLOB tiles RELATIVE ${GENERATED}/Tiles ${GENERATED}/Tiles/*.png)
file(GLOB staged_tiles RELATIVE ${STAGE}/generated/Tiles ${STAGE}/generated/Tiles/*)
foreach(f IN LISTS staged_tiles)
  if(NOT f IN_LIST tiles)
    stage_remove(${STAGE}/generated/Tiles/${f})
  endif()
endforeach()
foreach(f IN LISTS tiles)
  stage_copy(${GENERATED}/Tiles/${f} ${STAGE}/generated/Tiles/${f})
endforeach()

# Fonts: only the letters that the content's texts use (all languages), plus printable ASCII for numbers
# and names; the subsetter keeps the shaping tables those letters need.
foreach(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
             /usr/share/fonts/truetype/lohit-devanagari/Lohit-Devanagari.ttf)
  if(NOT EXISTS ${font})
    message(WARNING "stage-content: font ${font} is missing; texts in it will not show")
    continue()
  endif()
  set(to ${STAGE}${font})
  file(GLOB_RECURSE texts ${SOURCE}/content/*.json)
  set(newest ${font})
  foreach(t IN LISTS texts)
    if(${t} IS_NEWER_THAN ${newest})
      set(newest ${t})
    endif()
  endforeach()
  if(NOT EXISTS ${to} OR ${newest} IS_NEWER_THAN ${to} OR ${SOURCE}/tools/web/subset_font.py IS_NEWER_THAN ${to})
    get_filename_component(dir ${to} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    execute_process(COMMAND ${PYTHON} ${SOURCE}/tools/web/subset_font.py ${font} ${to} ${SOURCE}/content
                    RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(WARNING "stage-content: could not cut down ${font}; packing it whole")
      file(COPY_FILE ${font} ${to})
    endif()
    set(changed TRUE)
  endif()
endforeach()
if(changed OR NOT EXISTS ${STAGE}/.staged)
  file(TOUCH ${STAGE}/.staged)
endif()
