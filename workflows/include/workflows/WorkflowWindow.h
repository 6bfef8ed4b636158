#pragma once
// What the capture and the insert ask of the window that started them. The main window
// implements it with its own controls and dialogs; zepra-cad with answers given on its
// command line; tests with scripted answers.
#include <optional>
#include <string>

#include "cadlink/Platform.h"
#include "projection/PictureFrame.h"
#include "projection/PictureOptions.h"
#include "scene/Scene.h"

// The prompt dialog's texts for one capture.
struct DistancePrompt {
    std::string caption;
    std::string prompt;
    std::string defaultText;
    std::string hint;  // a line under the box; empty for none
};

// The base-point dialog's texts for a capture from a file, where the point is typed: one box
// for x and one for y, in the drawing's units.
struct BasePointPrompt {
    std::string caption;
    std::string prompt;
    std::string xText, yText;  // offered
    std::string hint;          // a line under the boxes; empty for none
};

// The answers to the append question of a view that has lines already.
enum class AppendAnswer {
    Append,   // keep the old lines and add the new ones
    Replace,  // the new lines take the old ones' place
    Cancel,   // no capture at all
};

class WorkflowWindow {
public:
    virtual ~WorkflowWindow() = default;

    virtual void Minimize() = 0;
    virtual void Restore() = 0;
    // The window to bring to the front before the prompt; 0 when there is none.
    virtual WindowHandle Handle() = 0;

    // Whether to append to a view's lines, replace them, or not to capture at all.
    virtual AppendAnswer AskAppend(const std::string& question, const std::string& caption) = 0;
    // The prompt dialog: the number typed when it ends with OK; nullopt when it is cancelled.
    virtual std::optional<double> AskDistance(const DistancePrompt& prompt) = 0;
    // The base-point dialog: the point typed (z 0) when it ends with OK; nullopt when it is
    // cancelled.
    virtual std::optional<cadpt> AskBasePoint(const BasePointPrompt& prompt) = 0;
    // What the user is to do in the CAD now, while the window is out of the way.
    virtual void ShowStep(const std::string& text) = 0;
    // The user's decimal separator, for the numbers the dialog shows.
    virtual char DecimalSeparator() = 0;
    // Shows the report of a malformed exchange file.
    virtual void ReportMalformedDxf(const std::string& text) = 0;

    // The angles, mode and switches that the picture is computed with now.
    virtual ViewSettings CurrentView() = 0;
    // The options of the picture and the insert (layers kept, the section and its frame); the
    // designed picture's unless the window has options of its own.
    virtual PictureOptions CurrentPictureOptions() { return {}; }
    // Image1's size, whose proportions frame a picture that the section cuts; the designed
    // size where there is no picture.
    virtual PictureSize CurrentPictureSize() { return {}; }
    // Rebuilds both computed sets from the scene, and the picture where there is one.
    virtual void Recompute() = 0;
    // The visible pieces of the hidden-line picture that the last recompute made; nullptr
    // when the picture is the wireframe of the computed set.
    virtual const TLineSet* VisiblePieces() = 0;
};
