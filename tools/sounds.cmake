# Sound effects and music: one WAV per clip of the recipe file, rendered by tapland_synth.

# Adds a build rule per clip, writing <out_dir>/Sounds/<clip>.wav; the outputs go to outputs_var.
function(tapland_add_sounds recipes_file out_dir outputs_var)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${recipes_file})
  file(READ ${recipes_file} document)
  string(JSON clips ERROR_VARIABLE error GET "${document}" clips)
  if(error)
    message(FATAL_ERROR "${recipes_file}: ${error}")
  endif()
  string(JSON count LENGTH "${clips}")
  set(outputs "")
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(index RANGE ${last})
      string(JSON name MEMBER "${clips}" ${index})
      # The name becomes a file name and a command argument; the synthesizer checks the same rule.
      if(NOT name MATCHES "^[a-z0-9_]+$")
        message(FATAL_ERROR "${recipes_file}: clip name \"${name}\" must be lower-case letters, digits, _")
      endif()
      set(output ${out_dir}/Sounds/${name}.wav)
      add_custom_command(OUTPUT ${output}
                         COMMAND tapland_synth ${recipes_file} ${name} ${output}
                         DEPENDS tapland_synth ${recipes_file}
                         COMMENT "Synthesizing Sounds/${name}.wav"
                         VERBATIM)
      list(APPEND outputs ${output})
    endforeach()
  endif()
  set(${outputs_var} ${outputs} PARENT_SCOPE)
endfunction()
