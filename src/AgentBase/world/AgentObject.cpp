/*
 * Keeps the agent's own body as a scene graph, loaded for one robot model at a time, and passes
 * questions about its masses, joints and sensors on to that graph. setAgentModel has to succeed
 * before the rest gives real answers; until then the queries return null, zero, false or empty
 * results and the setters change nothing. Sensor readings are stored in the graph by the setters
 * and read back from it by name.
 */
#include "world/AgentObject.h"

#include "logger/Logger.h"
#include "logger/SingletonOperation.h"
#include "scene/SceneGraph.h"
#include "scene/SceneJoint.h"

#include <iostream>

AgentObject* AgentObject::getSingleton() { return singletonOperation(false); }

void AgentObject::freeSingleton() { singletonOperation(true); }

// Creating and freeing go through this one function because both must work on the same static
// pointer. The lambdas stand inside a member, so they may use the constructor and destructor even
// where these are not public.
AgentObject* AgentObject::singletonOperation(bool bFree) {
  static AgentObject* instance = nullptr;
  return Vorn::SingletonOperation(
      instance, bFree, "AgentObject", [] { return new AgentObject(); },
      [](AgentObject* p) { delete p; });
}

AgentObject::AgentObject() : Log(Vorn::Logger::getSingleton()) {}

AgentObject::~AgentObject() { clearAgentModel(); }

// The old model goes first, so a failed load leaves the agent with no model at all, not with the
// previous one. Pointers to nodes or joints fetched earlier belong to the old scene and must be
// fetched again.
bool AgentObject::setAgentModel(AgentModelT am, int iRobotType) {
  clearAgentModel();
  m_AgentModel = am;
  m_RobotType = iRobotType;
  m_AgentScene = std::make_unique<Vorn::SceneGraph>();
  if (!m_AgentScene->loadScene(SoccerTypes::getSceneFile(am, iRobotType),
                               SoccerTypes::getSceneArguments(iRobotType))) {
    std::cerr << "(AgentObject::setAgentModel) Could not load agent model" << std::endl;
    // Takes back the model and robot type set above, so that they never name a body that did not
    // load.
    clearAgentModel();
    return false;
  }
  return true;
}

void AgentObject::clearAgentModel() {
  m_AgentScene.reset();
  m_AgentModel = MODEL_ILLEGAL;
  m_RobotType = NO_ROBOT_TYPE;
}

Vorn::SceneNode* AgentObject::getRootSceneNode() const {
  return m_AgentScene ? m_AgentScene->getRootSceneNode() : nullptr;
}

double AgentObject::getNodeMass(const std::string& strName, bool bWithChildren) const {
  return m_AgentScene ? m_AgentScene->getNodeMass(strName, bWithChildren) : 0.0;
}

// Adds up the tree from the root node down, so the result covers the whole body.
double AgentObject::getTotalMass() const {
  return m_AgentScene ? m_AgentScene->getNodeMass(getRootSceneNode(), true) : 0.0;
}

Vorn::SceneNode* AgentObject::getNodeInstance(const std::string& strName) {
  return m_AgentScene ? m_AgentScene->getSceneNodeByName(strName) : nullptr;
}

const Vorn::SceneNode* AgentObject::getNodeConstInstance(const std::string& strName) const {
  // A unique_ptr does not pass its own constness on to what it points to; going through a pointer
  // to const makes the lookup treat the graph as read-only.
  const Vorn::SceneGraph* scene = m_AgentScene.get();
  return scene != nullptr ? scene->getSceneNodeByName(strName) : nullptr;
}

Vorn::SceneJoint* AgentObject::getJointInstance(const std::string& strPerceptor) {
  Vorn::SceneJoint* joint = m_AgentScene ? m_AgentScene->getJointInstance(strPerceptor) : nullptr;
  if (joint == nullptr)
    Log->log(3, "(AgentObject::getJointInstance) Request for invalid joint with perceptor '%s'",
             strPerceptor.c_str());
  return joint;
}

const Vorn::SceneJoint* AgentObject::getJointConstInstance(const std::string& strPerceptor) const {
  const Vorn::SceneJoint* joint =
      m_AgentScene ? m_AgentScene->getJointInstance(strPerceptor) : nullptr;
  if (joint == nullptr)
    Log->log(0,
             "(AgentObject::getJointConstInstance) Request for invalid joint with perceptor '%s'",
             strPerceptor.c_str());
  return joint;
}

// Without a model the list is emptied, so the caller is not left with joints from an earlier call.
void AgentObject::copyJoints(std::vector<Vorn::SceneJoint*>& joints) const {
  if (m_AgentScene)
    m_AgentScene->queryJoints(joints);
  else
    joints.clear();
}

// Unlike getJointInstance, this logs nothing when the name is unknown, so it suits a mere test for
// a joint.
bool AgentObject::hasJointWithPerceptor(const std::string& strPerceptor) const {
  return m_AgentScene && m_AgentScene->jointExists(strPerceptor);
}

std::string AgentObject::getEffectorFromPerceptor(const std::string& strPerceptor) const {
  return m_AgentScene ? m_AgentScene->getEffectorFromPerceptor(strPerceptor) : std::string();
}

bool AgentObject::isJointUniversal(const std::string& strPerceptor) const {
  return m_AgentScene && m_AgentScene->isJointUniversal(strPerceptor);
}

// An unknown name and a missing model both give a zero vector, which a caller cannot tell from a
// gyro at rest; only the log shows the difference.
Vorn::VecPosition AgentObject::getGyroRate(const std::string& strName) const {
  const Vorn::Gyro* gyro = m_AgentScene ? m_AgentScene->getGyroInstance(strName) : nullptr;
  if (gyro == nullptr) {
    Log->log(3, "(AgentObject::getGyroRate) Could not find gyroscope '%s'", strName.c_str());
    return Vorn::VecPosition(0, 0, 0);
  }
  return gyro->Rate;
}

// The && skips the scene call when there is no model, so that case ends in the same message and
// false as a name the body lacks.
bool AgentObject::setGyroRate(const std::string& strName, const Vorn::VecPosition& vecRate) {
  if (m_AgentScene && m_AgentScene->setGyroRate(strName, vecRate))
    return true;
  Log->log(3, "(AgentObject::setGyroRate) Gyroscope '%s' is not in agent's body structure",
           strName.c_str());
  return false;
}

Vorn::VecPosition AgentObject::getAccelerometerRate(const std::string& strName) const {
  const Vorn::SceneNode_Accelerometer* acc =
      m_AgentScene ? m_AgentScene->getAccelerometerInstance(strName) : nullptr;
  if (acc == nullptr) {
    Log->log(3, "(AgentObject::getAccelerometerRate) Could not find accelerometer '%s'",
             strName.c_str());
    return Vorn::VecPosition(0, 0, 0);
  }
  return acc->Rate;
}

bool AgentObject::setAccelerometerRate(const std::string& strName,
                                       const Vorn::VecPosition& vecRate) {
  if (m_AgentScene && m_AgentScene->setAccelerometerRate(strName, vecRate))
    return true;
  Log->log(3,
           "(AgentObject::setAccelerometerRate) Accelerometerscope '%s' is not in agent's body "
           "structure",
           strName.c_str());
  return false;
}

// On false, center and force keep what the caller had in them, so the result must be checked
// before they are used. Nothing is logged here.
bool AgentObject::getFRPValue(const std::string& strName, Vorn::VecPosition& center,
                              Vorn::VecPosition& force) const {
  const Vorn::SceneNode_ForceResistancePerceptor* frp =
      m_AgentScene ? m_AgentScene->getFRPInstance(strName) : nullptr;
  if (frp == nullptr)
    return false;
  center = frp->Center;
  force = frp->Force;
  return true;
}

bool AgentObject::setFRPValue(const std::string& strName, const Vorn::VecPosition& c,
                              const Vorn::VecPosition& f) {
  if (m_AgentScene && m_AgentScene->setFRPValue(strName, c, f))
    return true;
  Log->log(3, "(AgentObject::setFRPValue) FRP '%s' does not exists within agent", strName.c_str());
  return false;
}

Vorn::Quaternion AgentObject::getBodyOrientation() const {
  return m_AgentScene ? m_AgentScene->getBodyOrientation() : Vorn::Quaternion::zero;
}

// Passes the given pose of the body on to the scene; without a model the call has no effect.
void AgentObject::updateTransforms(const Vorn::VecPosition& position,
                                   const Vorn::Quaternion& orientation) {
  if (m_AgentScene)
    m_AgentScene->updateTransforms(position, orientation);
}

// The DynamicObject:: prefix is needed: without it the function would call itself without end.
void AgentObject::updateAngularProps() { DynamicObject::updateAngularProps(); }
