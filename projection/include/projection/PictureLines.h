#pragma once
// Image1's lines as its fitted drawing needs them: the box of the whole computed set, hidden
// lines included, and the picture coordinates of the visible lines alone, in set order. A
// drawing from these reads 32 bytes a line where the computed set holds 56.
//
// A large set is made and drawn in two parts, one on each of two threads: the first part from
// the first half of the input lines, the second from the rest. The second part is drawn on a
// picture of its own and laid over Image1, which gives the same pixels, as every line of a
// picture has the one colour.
#include <QColor>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "projection/Canvas.h"
#include "projection/PictureOptions.h"
#include "projection/Projection.h"
#include "scene/Scene.h"

class SecondThread;

struct PictureLine {
    double x0, y0, x1, y1;
};

class PictureLines {
public:
    // Below this many input lines a second thread costs more than it saves.
    static constexpr std::size_t kTwoPartLines = 1 << 15;

    PictureLines();
    PictureLines(PictureLines&&) noexcept;
    PictureLines& operator=(PictureLines&&) noexcept;
    ~PictureLines();

    // Room for n lines, the second part starting at line `split`; kept from one use to the next.
    void Prepare(std::size_t n, std::size_t split);
    PictureLine* PartStart(int part) { return lines_.get() + (part == 0 ? 0 : split_); }
    void SetPartCount(int part, std::size_t count) { counts_[part] = count; }
    std::span<const PictureLine> Part(int part) const {
        return {lines_.get() + (part == 0 ? 0 : split_), counts_[part]};
    }
    bool empty() const { return counts_[0] + counts_[1] == 0; }

    std::optional<LineSetBox> box;           // empty only when the set has no lines (or all are cut)
    bool cut = false;                        // the section cut some line: framed by the angle of view
    std::optional<Canvas> secondPartPixels;  // the second part's picture, kept with the lines

    // The thread of the second part, started at its first use and kept with the lines.
    SecondThread& SecondPartThread();

private:
    std::unique_ptr<PictureLine[]> lines_;
    std::size_t capacity_ = 0, split_ = 0;
    std::size_t counts_[2] = {0, 0};
    std::unique_ptr<SecondThread> secondThread_;
};

// Projects the three input sets for the view's mode, as the recompute does, the perspective
// cut at the section distance. With a computed set given, the set of that mode is rebuilt
// into it too. Throws NonFinitePictureError for a picture point that is not finite.
void ProjectPicture(const Scene& scene, const ViewSettings& view, PictureLines& picture,
                    TLineSet* computedSet = nullptr, const PictureOptions& options = {});

// The same from a computed set as it stands, in one part.
void CollectPicture(const TLineSet& lines, const ViewSettings& view, PictureLines& picture);

// Image1's fitted drawing of the lines, on what Image1 holds; a picture that the section cut
// is framed by the options' angle of view instead and clipped at its border. Throws
// ZeroDivideError when a fitted box has no extent and a line is to be drawn.
void DrawPicture(Canvas& image1, PictureLines& picture, QColor co, const PictureOptions& options = {});

// The colour of a line of a kept layer: its own, or its layer's when it is BYLAYER (BYBLOCK as 7).
std::uint32_t LineColour(const Tacline& line, const std::vector<SceneLayer>& layers);

// The same framing as DrawPicture's for picture, but the lines drawn are those of `lines` that
// the view shows, each in LineColour: Image1 with 画層を保つ. One thread: a picture of many
// colours cannot be laid over another by one colour.
void DrawPictureInColours(Canvas& image1, const PictureLines& picture, const TLineSet& lines, const ViewSettings& view,
                          const std::vector<SceneLayer>& layers, QColor co, const PictureOptions& options);
