# Sources compiled alone in batched (unity) builds, for the desktop and the web build alike:
# each has file-local names that a neighbour in its batch also has. Paths from the top folder.
set(RINGSHOT_UNITY_EXCLUDED
  platform/physics/Rigidbody.cpp
  platform/services/Haptics.cpp
  platform/storage/PreferencesStore.cpp
  platform/storage/SaveFiles.cpp
  # The spline path, swipe and curve files moved the batches: this one now meets a neighbour's
  # file-local State().
  platform/services/FeedbackSequenceSounds.cpp
  # Its shader texts share names with a neighbour's.
  platform/render/BillboardPass.cpp
  # Its file-local constant shares a name with a neighbour's.
  shooter/CameraController.cpp
  # The splash's scene select moved the batches: the bricks' file-local helpers now meet the turret's.
  shooter/WallController.cpp)

# Marks the list's files in the folders of the given targets (a source's properties belong to
# the folder whose target compiles it). Call once those targets exist.
function(ringshot_exclude_from_unity)
  set(targets)
  foreach(target IN LISTS ARGN)
    if(TARGET ${target})
      list(APPEND targets ${target})
    endif()
  endforeach()
  set(files)
  foreach(file IN LISTS RINGSHOT_UNITY_EXCLUDED)
    list(APPEND files "${CMAKE_SOURCE_DIR}/${file}")
  endforeach()
  set_source_files_properties(${files} TARGET_DIRECTORY ${targets} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
