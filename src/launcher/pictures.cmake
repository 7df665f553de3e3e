# The launcher's few pictures are built into the game library from
# assets/launcher/ (the launcher draws before any asset is loaded). Included
# where the game library is declared; sets launcher_pictures_cpp.
set(launcher_pictures alertbg alert_btn_1 alert_btn_21 char_loding_bbg_1 char_loding_b_1
    char_loding_1_1 char_loding_2_1 char_loding_3_1 char_loding_4_1 char_loding_5_1)
set(picture_files)
foreach(p IN LISTS launcher_pictures)
  list(APPEND picture_files ${PROJECT_SOURCE_DIR}/assets/launcher/${p}.png)
endforeach()
set(launcher_pictures_cpp ${CMAKE_CURRENT_BINARY_DIR}/LauncherPictureData.cpp)
add_custom_command(OUTPUT ${launcher_pictures_cpp}
  COMMAND ${CMAKE_COMMAND} -DOUT=${launcher_pictures_cpp} "-DNAMES=${launcher_pictures}"
          -DFOLDER=${PROJECT_SOURCE_DIR}/assets/launcher -P ${CMAKE_CURRENT_LIST_DIR}/embed_pictures.cmake
  DEPENDS ${picture_files} ${CMAKE_CURRENT_LIST_DIR}/embed_pictures.cmake
  COMMENT "Building the launcher's pictures into the library"
  VERBATIM)
