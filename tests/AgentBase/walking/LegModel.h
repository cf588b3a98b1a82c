#ifndef LEG_MODEL_H
#define LEG_MODEL_H

#include "scene/SceneGraph.h"
#include "scene/SceneJoint.h"
#include "walking/LegKinematics.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

// Our robot model of one type, loaded by the scene graph, whose physics tree poses a leg from
// its joint angles: the reference the leg kinematics are held to.
class LegModel {
public:
  explicit LegModel(int iType) : m_Graph(std::make_unique<Vorn::SceneGraph>()) {
    m_Loaded = m_Graph->loadScene("rsg/agent/nao/nao_hetero.rsg", {std::to_string(iType)});
  }
  bool loaded() const { return m_Loaded; }
  const Vorn::SceneGraph& graph() const { return *m_Graph; }

  // The foot as the physics tree places it for these angles, in the torso frame.
  FootPoseT pose(LegSideT side, const LegAnglesT& angles) {
    for (int i = 0; i < LegJointCount; ++i)
      m_Graph->getJointInstance(LegGeometry::perceptor(side, i))->setCurrentAngle(angles[i], 0);
    m_Graph->updateTransforms(Vorn::VecPosition(0, 0, 0), Vorn::Quaternion::identity);
    FootPoseT foot;
    foot.rotation = Vorn::Matrix3(chainTo(side, 5));
    foot.ankle = chainTo(side, 4).getTranslation();
    return foot;
  }

private:
  const Vorn::BodyNode* below(const std::string& strPerceptor) const {
    const Vorn::BodyNode* body = m_Graph->getJointInstance(strPerceptor)->getBodyBelow();
    if (body == nullptr)
      ADD_FAILURE() << "nothing hangs from " << strPerceptor;
    return body;
  }
  // The pose of the body hanging from leg joint `last` in the torso frame: each body's pose is
  // relative to the body it hangs from, so compose from the first hip down.
  Vorn::Matrix4 chainTo(LegSideT side, int last) const {
    Vorn::Matrix4 chain;
    for (int i = 0; i <= last; ++i)
      chain = chain * below(LegGeometry::perceptor(side, i))->CurrentTransform;
    return chain;
  }

  std::unique_ptr<Vorn::SceneGraph> m_Graph;
  bool m_Loaded = false;
};

#endif
