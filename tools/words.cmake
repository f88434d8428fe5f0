# Spoken words: one espeak-ng recording per word and language, <out_dir>/Talks/<base>_<language>.wav.
# Each recording is checked to be speech of a plausible length and level (tapland_wordcheck) before it
# goes into Talks/, so a spelling the speech engine cannot read fails the build with the word's name.

# Languages in the game's order; the lower-cased name is the file suffix, the voice is espeak-ng's.
set(TAPLAND_WORD_LANGUAGES English Polish Russian Spanish German Hindi Arabic Brazilian Italian)
set(TAPLAND_WORD_VOICES en pl ru es de hi ar pt-br it)

# Adds a build rule per word and language; the outputs go to outputs_var. Without espeak-ng it warns
# and adds nothing: the game runs without spoken words.
function(tapland_add_words words_file out_dir outputs_var)
  set(${outputs_var} "" PARENT_SCOPE)
  find_program(TAPLAND_ESPEAK_NG espeak-ng)
  if(NOT TAPLAND_ESPEAK_NG)
    message(WARNING "espeak-ng not found: the spoken words are not built (the game runs without them).")
    return()
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${words_file})
  file(READ ${words_file} document)
  string(JSON words ERROR_VARIABLE error GET "${document}" words)
  if(error)
    message(FATAL_ERROR "${words_file}: ${error}")
  endif()
  string(JSON type TYPE "${document}" words)
  if(NOT type STREQUAL "OBJECT")
    message(FATAL_ERROR "${words_file}: \"words\" must be an object")
  endif()
  # espeak-ng does not make folders. It speaks into a folder of its own; the check moves good words on.
  file(MAKE_DIRECTORY ${out_dir}/Talks ${out_dir}/words-unchecked)
  list(LENGTH TAPLAND_WORD_LANGUAGES language_count)
  string(JSON count LENGTH "${words}")
  set(outputs "")
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(index RANGE ${last})
      string(JSON base MEMBER "${words}" ${index})
      if(NOT base MATCHES "^[a-z0-9_]+$")
        message(FATAL_ERROR "${words_file}: word \"${base}\" must be lower-case letters, digits, _")
      endif()
      string(JSON given LENGTH "${words}" ${base})
      if(NOT given EQUAL language_count)
        message(FATAL_ERROR "${words_file}: word \"${base}\" needs exactly the ${language_count} languages "
                            "${TAPLAND_WORD_LANGUAGES}")
      endif()
      foreach(language voice IN ZIP_LISTS TAPLAND_WORD_LANGUAGES TAPLAND_WORD_VOICES)
        string(JSON text ERROR_VARIABLE error GET "${words}" ${base} ${language})
        if(error)
          message(FATAL_ERROR "${words_file}: word \"${base}\" has no ${language} text")
        endif()
        # A semicolon would split the argument as a CMake list and "$<" would start a generator
        # expression; a leading dash is guarded by "--".
        if(text STREQUAL "" OR text MATCHES ";" OR text MATCHES "\\$<")
          message(FATAL_ERROR "${words_file}: word \"${base}\" has an empty or unusable ${language} text")
        endif()
        string(TOLOWER ${language} suffix)
        set(output ${out_dir}/Talks/${base}_${suffix}.wav)
        set(spoken ${out_dir}/words-unchecked/${base}_${suffix}.wav)
        add_custom_command(OUTPUT ${output}
                           COMMAND ${TAPLAND_ESPEAK_NG} -v ${voice} -s 140 -w ${spoken} -- ${text}
                           COMMAND tapland_wordcheck ${base} ${language} ${spoken} ${output}
                           DEPENDS ${words_file} tapland_wordcheck
                           COMMENT "Speaking Talks/${base}_${suffix}.wav"
                           VERBATIM)
        list(APPEND outputs ${output})
      endforeach()
    endforeach()
  endif()
  set(${outputs_var} ${outputs} PARENT_SCOPE)
endfunction()
