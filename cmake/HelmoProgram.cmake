# helmo_link_every_object(<target>): the target holds every object of every library of src/.
# The screens register their templates and openers from their own objects, which nothing
# else may reference, so a program that links the libraries only for what it references
# would lose them. Call it once every library is defined.
function(helmo_link_every_object target)
  helmo_static_libraries(${PROJECT_SOURCE_DIR}/src _libraries)
  set(_whole "")
  foreach(lib IN LISTS _libraries)
    list(APPEND _whole "$<TARGET_FILE:${lib}>")
  endforeach()
  # Ahead of the object files, so each object is loaded once and the libraries after them add none.
  target_link_options(${target} PRIVATE "LINKER:--whole-archive" ${_whole} "LINKER:--no-whole-archive")
  add_dependencies(${target} ${_libraries})
endfunction()
