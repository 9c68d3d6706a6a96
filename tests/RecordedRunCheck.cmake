# Plays a recorded run (tests/runs/<scene>.txt) headless and checks that it finished the level with the
# rank the run file names, and that the finish was stored.
#   cmake -DPROGRAM=... -DSCENE=WUQ1-1 -DRUN=tests/runs/WUQ1-1.txt -DWORK=dir [-DCONTENT=content]
#         -P RecordedRunCheck.cmake
# A scene with a level record (CONTENT/levels/<scene>.json) starts through it, as the level select does, so its
# progress must be stored under the level's own ID; a try-out scene without one runs with the test record.
file(STRINGS "${RUN}" header REGEX "^# (frames|rank|seed) ")
set(frames "")
set(rank "")
set(seed_option "")
foreach(line IN LISTS header)
  if(line MATCHES "^# frames ([0-9]+)")
    set(frames "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^# rank ([A-Za-z]+)")
    set(rank "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^# seed ([0-9]+)")
    # A level whose enemies draw random choices (a boss) names the seed its run was recorded with.
    set(seed_option --seed "${CMAKE_MATCH_1}")
  endif()
endforeach()
if(frames STREQUAL "" OR rank STREQUAL "")
  message(FATAL_ERROR "${RUN}: needs the lines '# frames N' and '# rank R' (tools/levels/record_run.py writes them)")
endif()

# A store of its own, so earlier runs' progress cannot count.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/prefs")
set(dump "${WORK}/state.json")
set(start_option --scene ${SCENE})
set(expected_id "")
if(DEFINED CONTENT AND EXISTS "${CONTENT}/levels/${SCENE}.json")
  set(start_option --level ${SCENE})
  set(expected_id "${SCENE}")
endif()
execute_process(COMMAND ${PROGRAM} --headless ${start_option} --input ${RUN} --frames ${frames}
                --prefs ${WORK}/prefs --dump-state ${dump} ${seed_option}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
if(NOT status EQUAL 0)
  message("${out}${err}")
  message(FATAL_ERROR "the run exited with status '${status}'")
endif()

file(READ "${dump}" state)
string(JSON level ERROR_VARIABLE missing GET "${state}" level)
if(missing OR level STREQUAL "null")
  message(FATAL_ERROR "the dump has no level manager (scene: ${SCENE})")
endif()
string(JSON finished GET "${level}" finished)
string(JSON got_rank GET "${level}" currentRank)
string(JSON level_id GET "${level}" levelID)
string(JSON player_x ERROR_VARIABLE no_player GET "${state}" players 0 position 0)
if(NOT expected_id STREQUAL "" AND NOT level_id STREQUAL expected_id)
  message(FATAL_ERROR "the level ran as '${level_id}', not with its own record '${expected_id}'")
endif()
if(NOT finished)
  message(FATAL_ERROR "the level was not finished after ${frames} frames (player at x ${player_x}); record the run again")
endif()
if(NOT got_rank STREQUAL rank)
  message(FATAL_ERROR "the run finished with rank ${got_rank}, the run file expects ${rank}")
endif()

# The completion is in the preference file itself, not only in memory.
file(READ "${WORK}/prefs/preferences.json" prefs)
string(JSON completed ERROR_VARIABLE not_stored GET "${prefs}" "LevelCompleted_${level_id}" int)
if(not_stored OR NOT completed EQUAL 1)
  message(FATAL_ERROR "LevelCompleted_${level_id} was not stored: ${prefs}")
endif()
message("${SCENE}: finished with rank ${got_rank}; LevelCompleted_${level_id} stored")
