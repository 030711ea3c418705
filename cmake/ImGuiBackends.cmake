# Where the sources of Dear ImGui's SDL backends are: sets velmor_imgui_backends to a folder
# holding imgui_impl_sdl.cpp and imgui_impl_sdlrenderer.cpp.
#
# Debian's libimgui-dev installs the backends' headers under /usr/include/imgui/backends but
# their sources only among its examples, under /usr/share/doc, which minimal images leave out
# (dpkg's path-exclude). Then they are taken from Debian's imgui source package of the
# installed version, fetched with apt-get into the build folder once (no root needed; it wants
# deb-src lines), or else from the libimgui-dev package itself, whose archive holds them
# whatever dpkg was told to leave out. -DVELMOR_IMGUI_BACKENDS=DIR names a folder instead.

set(VELMOR_IMGUI_BACKENDS "" CACHE PATH
    "Folder with ImGui's imgui_impl_sdl.cpp and imgui_impl_sdlrenderer.cpp (default: found or fetched)")

set(velmor_imgui_backend_files imgui_impl_sdl.cpp imgui_impl_sdlrenderer.cpp)

function(velmor_has_imgui_backends dir result)
  set(${result} FALSE PARENT_SCOPE)
  if(dir STREQUAL "")
    return()
  endif()
  foreach(file IN LISTS velmor_imgui_backend_files)
    if(NOT EXISTS "${dir}/${file}")
      return()
    endif()
  endforeach()
  set(${result} TRUE PARENT_SCOPE)
endfunction()

# Fetches the backends of the installed libimgui-dev into `into`; sets `result` to the folder
# that holds them, or empty, and `why` to what went wrong.
function(velmor_fetch_imgui_backends into result why)
  set(${result} "" PARENT_SCOPE)
  find_program(velmor_dpkg_query dpkg-query)
  find_program(velmor_apt_get apt-get)
  if(NOT velmor_dpkg_query OR NOT velmor_apt_get)
    set(${why} "this is no Debian system (no dpkg-query or apt-get)" PARENT_SCOPE)
    return()
  endif()
  execute_process(COMMAND ${velmor_dpkg_query} -W "-f=\${Version} \${source:Version}" libimgui-dev
                  OUTPUT_VARIABLE versions RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status EQUAL 0 OR versions STREQUAL "")
    set(${why} "libimgui-dev is not installed" PARENT_SCOPE)
    return()
  endif()
  separate_arguments(versions UNIX_COMMAND "${versions}")
  list(GET versions 0 binary_version)
  list(GET versions 1 source_version)
  file(REMOVE_RECURSE "${into}")
  file(MAKE_DIRECTORY "${into}/source" "${into}/package")

  # The source package: its upstream archive holds backends/ as the project ships it.
  message(NOTICE "  fetching Debian's source package imgui ${source_version}")
  execute_process(COMMAND ${velmor_apt_get} source --download-only -q "imgui=${source_version}"
                  WORKING_DIRECTORY "${into}/source"
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE source_error)
  file(GLOB archives "${into}/source/imgui_*.orig.tar.*")
  if(status EQUAL 0 AND archives)
    list(GET archives 0 archive)
    file(ARCHIVE_EXTRACT INPUT "${archive}" DESTINATION "${into}/source/unpacked")
    file(GLOB_RECURSE found "${into}/source/unpacked/*/backends/imgui_impl_sdlrenderer.cpp")
    if(found)
      list(GET found 0 found)
      get_filename_component(dir "${found}" DIRECTORY)
      set(${result} "${dir}" PARENT_SCOPE)
      return()
    endif()
  endif()
  string(STRIP "${source_error}" source_error)
  message(NOTICE "  no source package (${source_error}); taking the backends from the package "
                 "libimgui-dev ${binary_version} instead")

  # The binary package: its archive holds the examples that dpkg left out.
  execute_process(COMMAND ${velmor_apt_get} download -q "libimgui-dev=${binary_version}"
                  WORKING_DIRECTORY "${into}/package"
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE package_error)
  file(GLOB debs "${into}/package/libimgui-dev_*.deb")
  if(status EQUAL 0 AND debs)
    list(GET debs 0 deb)
    execute_process(COMMAND dpkg-deb -x "${deb}" "${into}/package/unpacked" RESULT_VARIABLE status)
    set(dir "${into}/package/unpacked/usr/share/doc/libimgui-dev/examples/backends")
    velmor_has_imgui_backends("${dir}" has)
    if(status EQUAL 0 AND has)
      set(${result} "${dir}" PARENT_SCOPE)
      return()
    endif()
  endif()
  string(STRIP "${package_error}" package_error)
  set(${why} "neither the source package (${source_error}) nor the package (${package_error}) could be had"
      PARENT_SCOPE)
endfunction()

set(VELMOR_IMGUI_PACKAGED_BACKENDS /usr/share/doc/libimgui-dev/examples/backends CACHE PATH
    "Where libimgui-dev installs ImGui's backends' sources (a check names another to see the fetch)")
mark_as_advanced(VELMOR_IMGUI_PACKAGED_BACKENDS)
set(velmor_imgui_doc_backends "${VELMOR_IMGUI_PACKAGED_BACKENDS}")
set(velmor_imgui_fetched ${PROJECT_BINARY_DIR}/imgui-backends)
if(NOT VELMOR_IMGUI_BACKENDS STREQUAL "")
  velmor_has_imgui_backends("${VELMOR_IMGUI_BACKENDS}" has)
  if(NOT has)
    message(FATAL_ERROR "VELMOR_IMGUI_BACKENDS=${VELMOR_IMGUI_BACKENDS} holds no "
                        "imgui_impl_sdl.cpp and imgui_impl_sdlrenderer.cpp")
  endif()
  set(velmor_imgui_backends "${VELMOR_IMGUI_BACKENDS}")
else()
  velmor_has_imgui_backends("${velmor_imgui_doc_backends}" has)
  if(has)
    set(velmor_imgui_backends "${velmor_imgui_doc_backends}")
  else()
    # Fetched before, by an earlier configure of this build folder.
    file(GLOB_RECURSE velmor_found "${velmor_imgui_fetched}/*/imgui_impl_sdlrenderer.cpp")
    set(velmor_imgui_backends "")
    foreach(found IN LISTS velmor_found)
      get_filename_component(dir "${found}" DIRECTORY)
      velmor_has_imgui_backends("${dir}" has)
      if(has)
        set(velmor_imgui_backends "${dir}")
        break()
      endif()
    endforeach()
    if(velmor_imgui_backends STREQUAL "")
      message(NOTICE "ImGui's SDL backends are not in ${velmor_imgui_doc_backends}, where "
                     "libimgui-dev puts them (a minimal image leaves /usr/share/doc out): taking "
                     "them from Debian's imgui packages into ${velmor_imgui_fetched}")
      velmor_fetch_imgui_backends("${velmor_imgui_fetched}" velmor_imgui_backends why)
      if(velmor_imgui_backends STREQUAL "")
        list(JOIN velmor_imgui_backend_files " and " files)
        message(FATAL_ERROR
                "ImGui's SDL backends (${files}) are not to be had: "
                "${why}. Run 'apt-get update' when the package lists are empty, as in many "
                "images; or install libimgui-dev with its documentation (remove the "
                "path-exclude of /usr/share/doc in /etc/dpkg/dpkg.cfg.d/ and reinstall it); or "
                "unpack 'apt-get source imgui' and configure with "
                "-DVELMOR_IMGUI_BACKENDS=DIR/backends.")
      endif()
    endif()
    message(STATUS "ImGui's SDL backends: ${velmor_imgui_backends}")
  endif()
endif()
