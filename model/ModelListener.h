#pragma once

// Implemented by the engine node that listens to the app model; the model
// keeps that node retained and calls this when an event (ModelEvent) occurs.
class ModelListener {
public:
    virtual ~ModelListener() = default;
    virtual void modelChanged(int event) = 0;
};
