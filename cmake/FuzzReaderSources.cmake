# The DXF reader's sources and the text and platform units below it, for the fuzz targets: they
# are projects of their own (clang, instrumented), so they list sources rather than link the
# libraries. One list for both targets, so that a new source of the reader is added once.
set(zepra_fuzz_root ${CMAKE_CURRENT_LIST_DIR}/..)
set(zepra_fuzz_reader_sources
  ${zepra_fuzz_root}/dxf/DxfNames.cpp
  ${zepra_fuzz_root}/dxf/DxfNumber.cpp
  ${zepra_fuzz_root}/dxf/DxfPagePrefault.cpp
  ${zepra_fuzz_root}/dxf/DxfReadEntities.cpp
  ${zepra_fuzz_root}/dxf/DxfReadSizes.cpp
  ${zepra_fuzz_root}/dxf/DxfReadSteps.cpp
  ${zepra_fuzz_root}/dxf/DxfReadValues.cpp
  ${zepra_fuzz_root}/dxf/DxfReader.cpp
  ${zepra_fuzz_root}/dxf/DxfReportText.cpp
  ${zepra_fuzz_root}/dxf/DxfTextDecode.cpp
  ${zepra_fuzz_root}/dxf/DxfTextPairs.cpp
  ${zepra_fuzz_root}/text/DwgCodePages.cpp
  ${zepra_fuzz_root}/text/ShownText.cpp
  ${zepra_fuzz_root}/text/Utf16.cpp
  ${zepra_fuzz_root}/text/Utf8.cpp
  ${zepra_fuzz_root}/text/Windows1252.cpp
  ${zepra_fuzz_root}/platform/AnsiCodePage.cpp
  ${zepra_fuzz_root}/platform/AtomicReplace.cpp
  ${zepra_fuzz_root}/platform/CodePageDecoder.cpp
  ${zepra_fuzz_root}/platform/HugePages.cpp
  ${zepra_fuzz_root}/platform/NativePath.cpp
  ${zepra_fuzz_root}/platform/RegularFile.cpp
  ${zepra_fuzz_root}/platform/WholeFile.cpp)
set(zepra_fuzz_reader_includes
  ${zepra_fuzz_root}/dxf ${zepra_fuzz_root}/dxf/include ${zepra_fuzz_root}/text/include
  ${zepra_fuzz_root}/platform/include)
set(zepra_fuzz_flags -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
