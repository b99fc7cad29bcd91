#pragma once

#include "engine/scene/Operation.h"

namespace game {

/// Work that ends on a later frame, and is polled.
class PellAsyncOperation {
public:
    virtual ~PellAsyncOperation() = default;

    /// While false, a scene load gets ready but shows nothing, and the progress stops at 0.9.
    virtual bool allowSceneActivation() const { return m_allowSceneActivation; }
    virtual void setAllowSceneActivation(bool allow) { m_allowSceneActivation = allow; }
    virtual bool isDone() const = 0;
    /// 0..1.
    virtual float progress() const = 0;
    /// Stops waiting. What the engine has begun goes on.
    virtual void Cancel() {}

protected:
    /// The progress to report for the share of the work that is done: 1 only at the end, and never while held.
    float ShownProgress(float share) const {
        constexpr float NEARLY_DONE = 0.99f;
        if (isDone() || share >= 1.f) share = isDone() ? 1.f : NEARLY_DONE;
        return allowSceneActivation() ? share : std::min(share, Operation::HELD_PROGRESS);
    }

private:
    bool m_allowSceneActivation = true;
};

/// One operation of the engine. With none, it is done.
class PellEngineAsyncOperation : public PellAsyncOperation {
public:
    explicit PellEngineAsyncOperation(std::shared_ptr<Operation> operation) : m_asyncOperation(std::move(operation)) {}

    bool allowSceneActivation() const override { return m_asyncOperation && !m_asyncOperation->held(); }
    void setAllowSceneActivation(bool allow) override {
        if (m_asyncOperation) m_asyncOperation->setHeld(!allow);
    }
    bool isDone() const override { return !m_asyncOperation || m_asyncOperation->done(); }
    float progress() const override { return isDone() ? 1.f : m_asyncOperation->progress(); }

private:
    std::shared_ptr<Operation> m_asyncOperation;
};

}  // namespace game
