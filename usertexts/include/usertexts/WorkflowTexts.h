#pragma once
// The sentences that say how a capture or an insert ended, and what the user is to do in the
// CAD meanwhile: one line each, for the window's status line and zepra-cad's output alike.
// view is the view's name ("右立面", "左立面", "平面").
#include <cstddef>
#include <string>

std::string LinesCapturedText(const std::string& view, std::size_t lines);
std::string CaptureDeclinedText(const std::string& view);
std::string CadNotRunningText(const std::string& progId);
std::string NothingSelectedText(const std::string& view);
std::string NoLinesSelectedText(const std::string& view);
std::string PickCancelledText(const std::string& view);
std::string DistanceCancelledText(const std::string& view);
// A capture from a file: the file holds nothing to capture.
std::string NoLinesInFileText(const std::string& view);
std::string CaptureAbandonedText(const std::string& view, const std::string& why);
// A view whose placed lines would lie beyond what a scene holds.
std::string CoordinatesTooLargeText();
// A file that a capture cannot open, with the system's reason (SystemReasonText).
std::string FileUnreadableText(const std::string& path, const std::string& reason);
// A file whose first pairs are no DXF already, with the reader's report of the pair.
std::string NotDxfText(const std::string& report);
// The window closed while a capture or an insert ran.
std::string WindowClosingText();

std::string SelectInCadText(const std::string& view);
// corner: where the base point lies on the view ("左下", "右下").
std::string PickInCadText(const std::string& view, const std::string& corner);

// The base-point dialog of a capture from a file, and its hint: the drawing's own base point
// offered, or the origin for a drawing without one.
std::string TypeBasePointText(const std::string& view, const std::string& corner);
std::string InsBaseOfferedText();
std::string NoInsBaseText();

std::string NothingToInsertText();
std::string InsertFileWrittenText(const std::string& file);
std::string InsertNotSentText(const std::string& progId);
std::string InsertNotSentBecauseText(const std::string& why);
std::string PlaceBlockInCadText();
std::string InsertEndedText(const std::string& file);
