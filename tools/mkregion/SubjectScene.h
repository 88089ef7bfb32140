#pragma once
// The solids of each kind of subject, and how a photographer frames them.
#include "Solids.h"
#include "Subject.h"

struct SubjectFraming {
    double eyeHeight;   // metres above the ground the photograph is taken from
    double topHeight;   // the subject's highest point above its ground; 0: nothing stands up
    double distance;    // how far ahead the subject stands when its height does not decide
    bool fromShore;     // the photographer walks on to the water's edge first
};

// The variant chooses among forms of the same kind (a spire or a tower).
SubjectFraming FramingOf(SubjectKind kind, unsigned variant);
void BuildSubject(SubjectKind kind, unsigned variant, SolidBuilder& builder);
