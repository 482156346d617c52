# The Debian package: `cpack -G DEB` in a build directory packs what the install rules provide and
# makes it depend on the Debian packages the program needs at run time.
# The program links only libraries from the system's own directories, so installed it needs no run
# path. Qt's standard project setup would give it $ORIGIN ones, and pad the build tree's run path
# with empty entries, which make the loader look for the libraries in the current directory first.
set_target_properties(morvalistre PROPERTIES INSTALL_RPATH "")

set(CPACK_PACKAGE_NAME morvalistre)
set(CPACK_PACKAGE_VENDOR "Morvalistre")
set(CPACK_PACKAGE_CONTACT "Morvalistre maintainers <maintainers@morvalistre.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Teaching simulation of a 4-bit magnitude comparator held by a latch")
set(CPACK_PACKAGE_DESCRIPTION
  "The student sets the words A and B with eight switches, sees each bit's LED and each word's\n"
  "hexadecimal digit, presses the push button BP and watches the latch show A > B, A = B or A < B.\n"
  "The texts are in French.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# The shared libraries the program links (the Qt 6 libraries, the C and C++ run-time) come from
# dpkg-shlibdeps; the platform plugins and the fonts the windows use are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation2, fonts-dejavu-core")

include(CPack)
