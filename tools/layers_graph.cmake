# The graph of the libraries and programs that the configure step records (build/layers.cmake),
# shared by the fence check (tests/layers) and the folder graph (tools/folder_graph.sh). Include
# it after the record; then call layers_graph() once the links are final.

# needs_<node>: the project's libraries a library or program links; room_of_<node>: its
# top-level folder ("app/"); rooms: those folders; room_needs_<room>: the other folders a
# folder's libraries link.
macro(layers_graph)
  set(rooms "")
  foreach(node ${libraries})
    set(needs_${node} ${public_${node}} ${private_${node}})
    list(FILTER needs_${node} INCLUDE REGEX "^pelk_")
    string(REGEX REPLACE "/.*" "/" room_of_${node} "${folder_${node}}/")
    list(APPEND rooms ${room_of_${node}})
  endforeach()
  list(REMOVE_DUPLICATES rooms)
  foreach(node ${libraries})
    foreach(need ${needs_${node}})
      if(NOT room_of_${need} STREQUAL room_of_${node})
        list(APPEND room_needs_${room_of_${node}} ${room_of_${need}})
      endif()
    endforeach()
  endforeach()
endmacro()

# level_<node>: 0 for a node of `nodes` that needs none of the others, else one above the
# highest it needs; top_level: the number of levels. What cannot be placed stands in a circle:
# `circle` names it (empty when there is none).
function(layers_levels nodes prefix)
  set(left ${nodes})
  set(level 0)
  while(left)
    set(placed "")
    foreach(node ${left})
      set(ready TRUE)
      foreach(need ${${prefix}${node}})
        if(NOT need STREQUAL node AND need IN_LIST left)
          set(ready FALSE)
        endif()
      endforeach()
      if(ready)
        list(APPEND placed ${node})
      endif()
    endforeach()
    if(NOT placed)
      break()
    endif()
    foreach(node ${placed})
      set(level_${node} ${level} PARENT_SCOPE)
    endforeach()
    list(REMOVE_ITEM left ${placed})
    math(EXPR level "${level} + 1")
  endwhile()
  set(top_level ${level} PARENT_SCOPE)
  set(circle ${left} PARENT_SCOPE)
endfunction()
