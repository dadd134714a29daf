// The ledger a surface keeps for repainting only part of its picture: which
// full picture the picture and the backing image hold (their marks) and the
// box drawn over each since, the boxes the drawing calls reach, and the part
// of the picture being repainted, if any. It says which drawing call goes
// into the paint list; the surface paints what it admits.
//
// Threads: the surface's thread alone (the GUI thread). The band threads
// never see it: a part being repainted reaches them only as the clip they
// paint within.
#pragma once

#include "platform/surface.h"
#include "qt/paint_list.h"

#include <QRect>
#include <QRectF>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace pel {

class RepaintLedger {
public:
    // The union of boxes admitted or reached, in pixels.
    struct Reach {
        double left = Unbounded, top = Unbounded, right = -Unbounded, bottom = -Unbounded;
        void add(double l, double t, double r, double b) {
            left = std::min(left, l);
            top = std::min(top, t);
            right = std::max(right, r);
            bottom = std::max(bottom, b);
        }
        void add(const Reach& o) { add(o.left, o.top, o.right, o.bottom); }
        // The whole pixels it touches within a picture w x h.
        PixelBox pixels(int w, int h) const;
    };

    // Whether what reaches the box [left, right] x [top, bottom] (pixels)
    // goes into the paint list: not while reaching, nor outside the part
    // being repainted. It counts towards what the picture has had drawn
    // over it.
    bool admit(double left, double top, double right, double bottom) {
        if (plain_) {
            // A full repaint admits everything, and what it admits counts
            // both as traced and as drawn: it is kept once here, and added
            // to both when either is asked for.
            fresh_.add(left, top, right, bottom);
            return true;
        }
        return admitWhenNotPlain(left, top, right, bottom);
    }
    bool admit(const QRectF& r) { return admit(r.left(), r.top(), r.right(), r.bottom()); }
    // Admits what reaches the box while plain(), as admit would, for the
    // caller that has already asked plain() and has no answer to wait for.
    void admitPlain(double left, double top, double right, double bottom) { fresh_.add(left, top, right, bottom); }
    // Neither reaching nor repainting a part: everything is admitted. It
    // changes only through the calls below that say so.
    bool plain() const { return plain_; }

    // The part being repainted, up to the copy to the backing image.
    const std::optional<PixelBox>& part() const { return only_; }
    // The pixels painting may touch in a picture w x h: all of them, or the
    // part being repainted.
    QRect clip(int w, int h) const;
    // A text drawn by the painter's own text path is rasterised a shade
    // differently within a clip of another size: one admitted into a part
    // makes the part unsure to join the rest exactly.
    void partUnsure() {
        if (only_) partUnsure_ = true;
    }
    // How many repaints have renewed only part of the picture.
    int partsRepainted() const { return partsRepainted_; }

    // What the surface did to its pictures, each as the surface's call of
    // the same name does it. These may change plain().
    void cleared();
    void copiedToBacking(int w, int h);
    void restoredFromBacking();
    // Neither picture is a whole picture of the new size, and no part is
    // being repainted.
    void resized();

    uint64_t markFullPicture(int w, int h);
    // The box drawn over the backing image since `mark`, for the latest mark
    // of the picture the backing image holds; the caller answers none where
    // the backing image is not the picture's size.
    std::optional<PixelBox> changedSince(uint64_t mark) const;
    void beginReach();
    PixelBox endReach(int w, int h);
    // Asked after every row of a repaint.
    PixelBox reachedSinceLast(int w, int h) {
        if (plain_ && traced_.left == Unbounded) {
            // Row by row in a full repaint: all that was traced is fresh.
            drawn_.add(fresh_);
            const PixelBox box = fresh_.pixels(w, h);
            fresh_ = {};
            return box;
        }
        settle();
        const PixelBox box = traced_.pixels(w, h);
        traced_ = {};
        return box;
    }
    void repaintOnly(const PixelBox& box, int w, int h);

private:
    bool admitWhenNotPlain(double left, double top, double right, double bottom);
    // The boxes kept as fresh_ added to what was traced and drawn, and
    // whether everything is admitted now; called before and after anything
    // changes whether it is reaching or the part being repainted, and before
    // the traced or drawn boxes are read or cleared.
    void settle() {
        traced_.add(fresh_);
        drawn_.add(fresh_);
        fresh_ = {};
        plain_ = !reaching_ && !only_;
    }

    // What the picture and the backing image hold: a marked full picture
    // (its mark; 0 none) with a box drawn over it since, and what has been
    // drawn since the picture was last cleared, restored or copied back.
    uint64_t marks_ = 0;
    uint64_t imageMark_ = 0, backingMark_ = 0;
    PixelBox imageOver_, backingOver_;
    std::optional<PixelBox> only_;
    bool partUnsure_ = false; // the part holds what may not join the rest exactly
    int partsRepainted_ = 0;
    Reach drawn_;
    bool reaching_ = false;
    Reach reached_;
    Reach traced_; // what the drawing calls reached since reachedSinceLast
    // Last, beside what the surface reads with it for every line.
    Reach fresh_; // admitted while plain_, not yet in traced_ and drawn_
    bool plain_ = true;
};

} // namespace pel
