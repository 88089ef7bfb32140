#pragma once
// The solids of each kind of subject, and how a photographer frames them.
#include "Solids.h"
#include "Subject.h"

// Where the photographer goes before taking the photograph.
enum class ShoreWalk {
    None,   // stays at the place
    Ahead,  // walks along the bearing to the water's edge
    Beside, // walks to the water on the right and looks along the shore
};

struct SubjectFraming {
    double eyeHeight; // metres above the ground the photograph is taken from
    double topHeight; // the subject's highest point above its ground; 0: nothing stands up
    // How far ahead the subject stands when its height does not decide; on a
    // walk ahead to the shore, how far beyond the water's edge (negative: on
    // the land before it).
    double distance;
    ShoreWalk shore = ShoreWalk::None;
    bool sea = false;     // the walk must end at the sea, not a lake
    double standOff = 25; // metres from the water's edge the walk ends
    double roadWidth = 0; // a straight road along the bearing, painted on the ground
    double halfWidth = 0; // metres either side of its centre line that must fit the picture
};

SubjectFraming FramingOf(const Subject& subject);
// The variant chooses among small differences of the same kind (the
// placing of trees, the colours of houses).
void BuildSubject(const Subject& subject, unsigned variant, SolidBuilder& builder);
