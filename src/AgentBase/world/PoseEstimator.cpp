#include "world/PoseEstimator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

using Vorn::Matrix3;
using Vorn::Quaternion;
using Vorn::VecPosition;

namespace {

constexpr double DegToRad = M_PI / 180.0;
// Chi-square bounds beyond which a measurement is not noise: Gaussian noise passes them in all
// but about one case in 10^5 (three degrees of freedom for a landmark, two for the others).
constexpr double LandmarkGate = 25.0;
constexpr double PieceGate = 23.0;
constexpr double UpGate = 23.0;
// A fit this uncertain fixes no pose: the message leaves a direction open.
constexpr double MaxPositionSigma = 0.3;
constexpr double MaxTurnSigmaDeg = 2.0;
constexpr int MaxSteps = 12;
// A step this small (radians, metres) leaves the pose where it stands.
constexpr double StillTurn = 1e-4;
constexpr double StillShift = 1e-4;
// A seen piece is matched to a field line when both its ends lie this close to it (metres, and
// per metre of distance, for the error of the pose it is placed with).
constexpr double MatchGate = 0.15;
constexpr double MatchGatePerMetre = 0.02;
// A pose that moved less than this since its pieces were matched keeps their matches: the
// gates are several times wider.
constexpr double RematchShift = 0.02;
constexpr double RematchTurnDeg = 0.2;
// A carried pose that places every landmark this near (metres, and per metre of distance)
// starts the fit.
constexpr double WarmGate = 0.25;
constexpr double WarmGatePerMetre = 0.1;
// Shorter pieces say too little to tell the lines of a corner or of the circle apart.
constexpr double ShortestPiece = 0.2;
// Fewer degrees than this between two sides of the start triangle make it too thin to start.
constexpr double ThinTriangle = 0.05;

const VecPosition Up(0, 0, 1);

VecPosition unit(const VecPosition& v) {
  const double d = v.getMagnitude();
  return d > 0 ? v * (1.0 / d) : v;
}

VecPosition flat(VecPosition v) {
  v.setZ(0);
  return v;
}

// An orthonormal frame (as columns) with x along p1 - p0 and z normal to the triangle.
Matrix3 triangleAxes(const VecPosition& p0, const VecPosition& p1, const VecPosition& p2) {
  const VecPosition x = unit(p1 - p0);
  const VecPosition z = unit(x.cross(p2 - p0));
  Matrix3 axes;
  axes.fromAxes(x, z.cross(x), z);
  return axes;
}

Quaternion turnBy(const VecPosition& angles) {
  const double dAngle = angles.getMagnitude();
  if (!(dAngle > 0))
    return Quaternion();
  return Quaternion(dAngle / DegToRad, angles * (1.0 / dAngle));
}

// Plain three-vectors of the inner loops (any type with x, y and z).
template <class V> double dot3(const V& a, const V& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
template <class V> V cross3(const V& a, const V& b) {
  V c;
  c.x = a.y * b.z - a.z * b.y;
  c.y = a.z * b.x - a.x * b.z;
  c.z = a.x * b.y - a.y * b.x;
  return c;
}
template <class V> V scaled(const V& a, double d) {
  V c;
  c.x = a.x * d, c.y = a.y * d, c.z = a.z * d;
  return c;
}
template <class V> V minus(const V& a, const V& b) {
  V c;
  c.x = a.x - b.x, c.y = a.y - b.y, c.z = a.z - b.z;
  return c;
}
template <class V> V times(const double m[3][3], const V& a) {
  V c;
  c.x = m[0][0] * a.x + m[0][1] * a.y + m[0][2] * a.z;
  c.y = m[1][0] * a.x + m[1][1] * a.y + m[1][2] * a.z;
  c.z = m[2][0] * a.x + m[2][1] * a.y + m[2][2] * a.z;
  return c;
}
template <class V> V plain(const VecPosition& v) {
  V c;
  c.x = v.getX(), c.y = v.getY(), c.z = v.getZ();
  return c;
}

// The sine of the angle at p0, a measure of how far from a line the triangle is.
template <class V> double openness(const V& p0, const V& p1, const V& p2) {
  const V a = minus(p1, p0), b = minus(p2, p0);
  const V c = cross3(a, b);
  const double d = dot3(a, a) * dot3(b, b);
  return d > 0 ? std::sqrt(dot3(c, c) / d) : 0;
}

// The length of (a, b), without hypot's care for overflow, which these values never need.
double length(double a, double b) { return std::sqrt(a * a + b * b); }

} // namespace

// The normal equations of the six parameters: three of the turn, three of the shift.
class PoseEstimator::Normal {
public:
  // One residual r, already divided by its standard deviation, with its derivatives by the
  // turn (t) and the shift (s), divided alike. Rows are kept and summed a batch at a time,
  // column against column, two rows at once: a square updated for every row goes through
  // memory a row at a time, and the fit adds some hundred rows a step.
  void add(const Vec3& t, const Vec3& s, double r) {
    if (m_Rows == Batch)
      sumRows();
    const double row[Columns] = {t.x, t.y, t.z, s.x, s.y, s.z, r};
    for (int c = 0; c < Columns; ++c)
      m_J[c][m_Rows] = row[c];
    ++m_Rows;
  }
  // Empty again, for the next step; the rows need no clearing (see sumRows).
  void reset() {
    m_Rows = 0;
    std::fill(&m_H[0][0], &m_H[0][0] + 36, 0.0);
    std::fill(m_B, m_B + 6, 0.0);
  }
  // Cholesky factors; false when a direction is left (nearly) free.
  bool factor() {
    sumRows();
    for (int i = 0; i < 6; ++i) {
      for (int j = 0; j <= i; ++j) {
        double d = m_H[j][i];
        for (int k = 0; k < j; ++k)
          d -= m_L[i][k] * m_L[j][k];
        if (i == j) {
          if (!(d > 1e-9 * m_H[i][i]) || !(d > 0))
            return false;
          m_L[i][i] = std::sqrt(d);
        } else {
          m_L[i][j] = d / m_L[j][j];
        }
      }
    }
    return true;
  }
  // The step that minimises the linearised sum: H x = -b.
  void step(double x[6]) const {
    double y[6];
    forward(m_B, y);
    for (int i = 5; i >= 0; --i) {
      double d = -y[i];
      for (int k = i + 1; k < 6; ++k)
        d -= m_L[k][i] * x[k];
      x[i] = d / m_L[i][i];
    }
  }
  // A diagonal element of the inverse: the variance of one parameter.
  double variance(int iIndex) const {
    double e[6] = {0, 0, 0, 0, 0, 0}, y[6];
    e[iIndex] = 1;
    forward(e, y);
    double d = 0;
    for (double v : y)
      d += v * v;
    return d;
  }

private:
  static constexpr int Columns = 7; // the six derivatives and the residual
  static constexpr int Batch = 32;

  // The upper half of the square and the right-hand side from the rows held; the rest of the
  // batch is zeroed so that every sum runs over the whole batch.
  void sumRows() {
    if (m_Rows == 0)
      return;
    for (int c = 0; c < Columns; ++c)
      std::fill(m_J[c] + m_Rows, m_J[c] + Batch, 0.0);
    for (int i = 0; i < 6; ++i) {
      m_B[i] += dotRows(m_J[i], m_J[6]);
      for (int j = i; j < 6; ++j)
        m_H[i][j] += dotRows(m_J[i], m_J[j]);
    }
    m_Rows = 0;
  }
  static double dotRows(const double* a, const double* b) {
#ifdef __SSE2__
    __m128d sum = _mm_setzero_pd();
    for (int k = 0; k < Batch; k += 2)
      sum = _mm_add_pd(sum, _mm_mul_pd(_mm_load_pd(a + k), _mm_load_pd(b + k)));
    double halves[2];
    _mm_storeu_pd(halves, sum);
    return halves[0] + halves[1];
#else
    double d = 0;
    for (int k = 0; k < Batch; ++k)
      d += a[k] * b[k];
    return d;
#endif
  }

  void forward(const double* rhs, double* y) const {
    for (int i = 0; i < 6; ++i) {
      double d = rhs[i];
      for (int k = 0; k < i; ++k)
        d -= m_L[i][k] * y[k];
      y[i] = d / m_L[i][i];
    }
  }
  alignas(16) double m_J[Columns][Batch] = {};
  int m_Rows = 0;
  double m_H[6][6] = {};
  double m_B[6] = {};
  double m_L[6][6] = {};
};

void PoseEstimator::clear() {
  m_Landmarks.clear();
  m_Pieces.clear();
  m_HasUp = false;
  m_Rejected.clear();
}

PoseEstimator::SeenPoint PoseEstimator::seenPoint(const VecPosition& at) {
  SeenPoint p;
  p.at = at;
  const double d = at.getMagnitude();
  const VecPosition u = d > 0 ? at * (1.0 / d) : VecPosition(1, 0, 0);
  const double dLevel = length(u.getX(), u.getY());
  const VecPosition h =
      dLevel > 1e-9 ? VecPosition(-u.getY() / dLevel, u.getX() / dLevel, 0) : VecPosition(0, 1, 0);
  const VecPosition axesOf[3] = {u, h, u.cross(h)};
  p.sigma[0] = length(d * DistanceSigma, FloorSigma);
  p.sigma[1] = length(d * dLevel * HorizontalSigmaDeg * DegToRad, FloorSigma);
  p.sigma[2] = length(d * VerticalSigmaDeg * DegToRad, FloorSigma);
  p.p = plain<Vec3>(at);
  for (int k = 0; k < 3; ++k)
    p.axes[k] = plain<Vec3>(axesOf[k]);
  return p;
}

void PoseEstimator::addLandmark(int iId, const VecPosition& field, const VecPosition& seen) {
  m_Landmarks.push_back({iId, field, plain<Vec3>(field), seenPoint(seen)});
}

void PoseEstimator::addLinePiece(const VecPosition& start, const VecPosition& end) {
  if ((end - start).getMagnitude() < ShortestPiece)
    return;
  LinePiece piece;
  piece.ends[0] = seenPoint(start);
  piece.ends[1] = seenPoint(end);
  m_Pieces.push_back(piece);
}

void PoseEstimator::setUpDirection(const VecPosition& up, double dSigmaDeg) {
  m_HasUp = true;
  m_Up = unit(up);
  m_UpInCamera = plain<Vec3>(m_Up);
  m_UpSigma = dSigmaDeg * DegToRad;
}

std::size_t PoseEstimator::matchedPieces() const {
  return static_cast<std::size_t>(std::count_if(m_Pieces.begin(), m_Pieces.end(),
                                                [](const LinePiece& p) { return p.segment >= 0; }));
}

bool PoseEstimator::estimate(const CameraPoseT& guess, bool bGuess, CameraPoseT& pose) {
  m_Rejected.clear();
  if (m_Landmarks.size() < 2)
    return false;
  Fit best;
  CameraPoseT start;
  const std::vector<bool> every(m_Landmarks.size(), true);
  // A pose carried from the last vision message is a few centimetres off: from there the fit
  // takes a step or two. Where it does not explain the message, the fit starts afresh.
  const bool bWarm = bGuess && explainsRoughly(guess) &&
                     fit(guess, every, true, best, FromNearby) && best.consistent;
  if (!bWarm && (!startPose(every, guess, bGuess, start) || !fit(start, every, true, best)))
    return false;
  if (!best.consistent) {
    Fit chosen;
    if (!chooseWithout(best, guess, bGuess, chosen))
      return false;
    // Fitted once more for the pieces it matches and its uncertainty, which the other
    // candidates have overwritten since.
    if (!fit(chosen.pose, chosen.use, chosen.bUp, best))
      return false;
  }
  for (std::size_t i = 0; i < m_Landmarks.size(); ++i)
    if (!best.use[i])
      m_Rejected.push_back(m_Landmarks[i].id);
  pose = best.pose;
  return true;
}

// Whether every landmark lies near where `pose` would see it: within a margin that grows with
// its distance, for a heading a few degrees off.
bool PoseEstimator::explainsRoughly(const CameraPoseT& pose) const {
  const Frame frame = frameOf(pose.orientation);
  const Vec3 position = plain<Vec3>(pose.position);
  for (const Landmark& l : m_Landmarks) {
    const Vec3 r = minus(times(frame.RT, minus(l.f, position)), l.seen.p);
    const double dMargin = WarmGate + WarmGatePerMetre * std::sqrt(dot3(l.seen.p, l.seen.p));
    if (dot3(r, r) > dMargin * dMargin)
      return false;
  }
  return true;
}

// Leaves out one landmark, or the up direction, at a time; of the fits that then explain the
// message within its noise, the one nearest the carried pose wins (the best explained one
// without a carried pose).
bool PoseEstimator::chooseWithout(const Fit& all, const CameraPoseT& guess, bool bGuess,
                                  Fit& best) {
  bool bFound = false;
  double dBest = std::numeric_limits<double>::infinity();
  const auto consider = [&](const std::vector<bool>& use, bool bUp) {
    CameraPoseT start = all.pose;
    Fit candidate;
    if (!fit(start, use, bUp, candidate) || !candidate.consistent) {
      if (!startPose(use, guess, bGuess, start) || !fit(start, use, bUp, candidate) ||
          !candidate.consistent)
        return;
    }
    const double dScore =
        bGuess ? (candidate.pose.position - guess.position).getMagnitude() : candidate.chi2;
    if (dScore < dBest) {
      dBest = dScore;
      best = candidate;
      bFound = true;
    }
  };
  for (std::size_t i = 0; i < m_Landmarks.size(); ++i) {
    std::vector<bool> use = all.use;
    use[i] = false;
    if (std::count(use.begin(), use.end(), true) >= 2)
      consider(use, all.bUp);
  }
  if (all.bUp)
    consider(all.use, false);
  return bFound;
}

bool PoseEstimator::startPose(const std::vector<bool>& use, const CameraPoseT& guess, bool bGuess,
                              CameraPoseT& start) const {
  if (startFromTriangle(use, start))
    return true;
  if (m_HasUp)
    return startFromUp(use, m_Up, start);
  return bGuess && startFromUp(use, guess.orientation.getConjugate() * Up, start);
}

// The turn that carries the most open triangle of seen landmarks onto their places.
bool PoseEstimator::startFromTriangle(const std::vector<bool>& use, CameraPoseT& start) const {
  const std::size_t n = m_Landmarks.size();
  double dBest = ThinTriangle;
  std::size_t best[3] = {0, 0, 0};
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j)
      for (std::size_t k = j + 1; k < n; ++k) {
        if (!use[i] || !use[j] || !use[k])
          continue;
        const Landmark &a = m_Landmarks[i], &b = m_Landmarks[j], &c = m_Landmarks[k];
        const double d = std::min(openness(a.seen.p, b.seen.p, c.seen.p), openness(a.f, b.f, c.f));
        if (d > dBest) {
          dBest = d;
          best[0] = i, best[1] = j, best[2] = k;
        }
      }
  if (dBest <= ThinTriangle)
    return false;
  const Landmark &a = m_Landmarks[best[0]], &b = m_Landmarks[best[1]], &c = m_Landmarks[best[2]];
  const Matrix3 R = triangleAxes(a.field, b.field, c.field) *
                    triangleAxes(a.seen.at, b.seen.at, c.seen.at).getTranspose();
  start.orientation = Quaternion(R);
  start.orientation.normalize();
  VecPosition sum(0, 0, 0);
  for (std::size_t i = 0; i < n; ++i)
    if (use[i])
      sum += m_Landmarks[i].field - start.orientation * m_Landmarks[i].seen.at;
  start.position = sum * (1.0 / static_cast<double>(std::count(use.begin(), use.end(), true)));
  return true;
}

// With the up direction known, the pair of landmarks furthest apart on the ground gives the
// heading.
bool PoseEstimator::startFromUp(const std::vector<bool>& use, const VecPosition& up,
                                CameraPoseT& start) const {
  const std::size_t n = m_Landmarks.size();
  double dBest = 0.5; // metres apart on the ground, at least
  std::size_t i0 = 0, i1 = 0;
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j) {
      const double d = flat(m_Landmarks[j].field - m_Landmarks[i].field).getMagnitude();
      if (use[i] && use[j] && d > dBest) {
        dBest = d;
        i0 = i, i1 = j;
      }
    }
  if (i0 == i1)
    return false;
  const VecPosition seen = m_Landmarks[i1].seen.at - m_Landmarks[i0].seen.at;
  const VecPosition across = seen - up * seen.dot(up);
  if (across.getMagnitude() < 0.1)
    return false;
  const VecPosition x = unit(across);
  Matrix3 camera, field;
  camera.fromAxes(x, up.cross(x), up);
  const VecPosition fx = unit(flat(m_Landmarks[i1].field - m_Landmarks[i0].field));
  field.fromAxes(fx, Up.cross(fx), Up);
  start.orientation = Quaternion(field * camera.getTranspose());
  start.orientation.normalize();
  VecPosition sum(0, 0, 0);
  for (std::size_t i = 0; i < n; ++i)
    if (use[i])
      sum += m_Landmarks[i].field - start.orientation * m_Landmarks[i].seen.at;
  start.position = sum * (1.0 / static_cast<double>(std::count(use.begin(), use.end(), true)));
  return true;
}

// Landmarks (and the up direction) alone first where they fix the pose, then with the pieces
// matched to that pose, matched again to the better pose until nothing changes.
bool PoseEstimator::fit(const CameraPoseT& start, const std::vector<bool>& use, bool bUp, Fit& out,
                        StartT from) {
  out.use = use;
  out.bUp = bUp && m_HasUp;
  out.pose = start;
  for (LinePiece& piece : m_Pieces)
    piece.segment = -1;
  // One step brings a start from the landmarks near enough to match the pieces; the fit with
  // them goes on until the pose stands still.
  if (from == FromLandmarks && !solve(out.pose, use, out.bUp, false, 1, nullptr))
    out.pose = start; // the pieces must close what the landmarks leave open
  // The normal equations at the last pose, for its uncertainty.
  Normal last;
  for (int iRound = 0; iRound < 3; ++iRound) {
    std::vector<int> before;
    for (const LinePiece& piece : m_Pieces)
      before.push_back(piece.segment);
    matchLines(out.pose);
    bool bChanged = false;
    for (std::size_t i = 0; i < m_Pieces.size(); ++i)
      bChanged = bChanged || before[i] != m_Pieces[i].segment;
    if (iRound > 0 && !bChanged)
      break;
    const CameraPoseT matchedAt = out.pose;
    if (!solve(out.pose, use, out.bUp, true, MaxSteps, &last))
      return false;
    // A pose that hardly moved would match every piece as before.
    const Quaternion moved = matchedAt.orientation.getConjugate() * out.pose.orientation;
    if ((out.pose.position - matchedAt.position).getMagnitude() < RematchShift &&
        std::fabs(moved[0]) > std::cos(RematchTurnDeg * DegToRad / 2))
      break;
  }
  // A piece the fit cannot explain was matched to the wrong line: the fit goes on without it.
  const Frame frame = frameOf(out.pose.orientation);
  const Vec3 position = plain<Vec3>(out.pose.position);
  bool bDropped = false;
  double dPiecesChi2 = 0;
  for (LinePiece& piece : m_Pieces) {
    if (piece.segment < 0)
      continue;
    const double d = pieceChi2(piece, frame, position);
    if (d > 2 * PieceGate) {
      piece.segment = -1;
      bDropped = true;
    }
    dPiecesChi2 += d;
  }
  if (bDropped && !solve(out.pose, use, out.bUp, true, MaxSteps, &last))
    return false;
  if (!last.factor())
    return false;
  m_PositionSigma = std::sqrt(last.variance(3) + last.variance(4) + last.variance(5));
  m_TurnSigmaDeg = std::sqrt(last.variance(0) + last.variance(1) + last.variance(2)) / DegToRad;
  // The pieces' share is known unless the fit moved since.
  judge(out, bDropped ? piecesChi2(out.pose) : dPiecesChi2);
  return m_PositionSigma <= MaxPositionSigma && m_TurnSigmaDeg <= MaxTurnSigmaDeg;
}

// Gauss-Newton steps until the pose stands still (at most iMaxSteps); `last`, when given, keeps
// the normal equations of the final pose.
bool PoseEstimator::solve(CameraPoseT& pose, const std::vector<bool>& use, bool bUp, bool bLines,
                          int iMaxSteps, Normal* last) {
  // The caller's equations are summed in place: they are some kilobytes, too many to copy
  // every step.
  Normal local;
  Normal& normal = last != nullptr ? *last : local;
  for (int iStep = 0; iStep < iMaxSteps; ++iStep) {
    normal.reset();
    accumulate(normal, pose, use, bUp, bLines);
    if (!normal.factor())
      return false;
    double x[6];
    normal.step(x);
    const VecPosition turn(x[0], x[1], x[2]), shift(x[3], x[4], x[5]);
    if (!std::isfinite(turn.getMagnitude() + shift.getMagnitude()))
      return false;
    pose.orientation = pose.orientation * turnBy(turn);
    pose.orientation.normalize();
    pose.position += shift;
    // Far below the noise, and the steps shrink fast from here on: the next one would move the
    // pose by far less again.
    if (turn.getMagnitude() < StillTurn && shift.getMagnitude() < StillShift)
      break;
  }
  return true;
}

PoseEstimator::Frame PoseEstimator::frameOf(const Quaternion& orientation) {
  const Matrix3 m = orientation.toMatrix3();
  Frame frame;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      frame.R[i][j] = m[i][j];
      frame.RT[j][i] = m[i][j];
    }
  return frame;
}

// A residual along field direction w of a seen point placed on the field: its deviation is
// the point's noise seen along w.
void PoseEstimator::addAlong(Normal& normal, const Vec3& w, const Vec3& v, double dResidual,
                             double s, const SeenPoint& point) {
  normal.add(scaled(cross3(point.p, v), s), scaled(w, s), dResidual * s);
}

double PoseEstimator::varianceAlong(const SeenPoint& point, const Vec3& direction) {
  double dVar = 0;
  for (int k = 0; k < 3; ++k) {
    const double d = dot3(direction, point.axes[k]) * point.sigma[k];
    dVar += d * d;
  }
  return dVar;
}

void PoseEstimator::accumulate(Normal& normal, const CameraPoseT& pose,
                               const std::vector<bool>& use, bool bUp, bool bLines) const {
  const Frame frame = frameOf(pose.orientation);
  const Vec3 position = plain<Vec3>(pose.position);
  for (std::size_t i = 0; i < m_Landmarks.size(); ++i) {
    if (!use[i])
      continue;
    const SeenPoint& seen = m_Landmarks[i].seen;
    const Vec3 q = times(frame.RT, minus(m_Landmarks[i].f, position));
    const Vec3 r = minus(q, seen.p);
    for (int k = 0; k < 3; ++k) {
      const double s = 1.0 / seen.sigma[k];
      normal.add(scaled(cross3(seen.axes[k], q), s), scaled(times(frame.R, seen.axes[k]), -s),
                 dot3(seen.axes[k], r) * s);
    }
  }
  if (bLines) {
    const Vec3 up{0, 0, 1};
    const Vec3 upInCamera = times(frame.RT, up);
    for (const LinePiece& piece : m_Pieces) {
      if (piece.segment < 0)
        continue;
      const Segment& seg = m_Segments[piece.segment];
      const Vec3 acrossInCamera = times(frame.RT, seg.across);
      for (int e = 0; e < 2; ++e) {
        const SeenPoint& end = piece.ends[e];
        const Vec3 f = minus(times(frame.R, end.p), scaled(position, -1.0));
        addAlong(normal, seg.across, acrossInCamera, dot3(seg.across, minus(f, seg.start)),
                 piece.weights[e][0], end);
        addAlong(normal, up, upInCamera, f.z - seg.height, piece.weights[e][1], end);
      }
    }
  }
  if (bUp && m_HasUp) {
    const Vec3 qz{frame.RT[0][2], frame.RT[1][2], frame.RT[2][2]};
    const Vec3 r = minus(qz, m_UpInCamera);
    const double s = 1.0 / m_UpSigma;
    const Vec3 none;
    const double residual[3] = {r.x, r.y, r.z};
    for (int k = 0; k < 3; ++k) {
      Vec3 e;
      (k == 0 ? e.x : k == 1 ? e.y : e.z) = 1;
      normal.add(scaled(cross3(e, qz), s), none, residual[k] * s);
    }
  }
}

void PoseEstimator::setFieldSegments(const std::vector<FieldSegmentT>& segments) {
  m_Segments.clear();
  for (const FieldSegmentT& s : segments) {
    Segment seg;
    seg.start = plain<Vec3>(flat(s.start));
    const Vec3 d = minus(plain<Vec3>(flat(s.end)), seg.start);
    seg.length = std::sqrt(dot3(d, d));
    seg.along = scaled(d, 1.0 / seg.length);
    seg.across = Vec3{-seg.along.y, seg.along.x, 0};
    seg.height = s.start.getZ();
    seg.low[0] = std::min(s.start.getX(), s.end.getX());
    seg.high[0] = std::max(s.start.getX(), s.end.getX());
    seg.low[1] = std::min(s.start.getY(), s.end.getY());
    seg.high[1] = std::max(s.start.getY(), s.end.getY());
    m_Segments.push_back(seg);
  }
}

void PoseEstimator::matchLines(const CameraPoseT& pose) {
  const Frame frame = frameOf(pose.orientation);
  const Vec3 position = plain<Vec3>(pose.position);
  const Vec3 upInCamera = times(frame.RT, Vec3{0, 0, 1});
  for (LinePiece& piece : m_Pieces) {
    piece.segment = matchPiece(piece, frame, position);
    if (piece.segment < 0)
      continue;
    const Vec3 acrossInCamera = times(frame.RT, m_Segments[piece.segment].across);
    for (int e = 0; e < 2; ++e) {
      piece.weights[e][0] = 1.0 / std::sqrt(varianceAlong(piece.ends[e], acrossInCamera));
      piece.weights[e][1] = 1.0 / std::sqrt(varianceAlong(piece.ends[e], upInCamera));
    }
  }
}

// The field line both ends of the piece lie on, placed with the pose; -1 when none, or when two
// fit nearly alike.
int PoseEstimator::matchPiece(const LinePiece& piece, const Frame& frame,
                              const Vec3& position) const {
  Vec3 f[2];
  double gate[2];
  for (int e = 0; e < 2; ++e) {
    f[e] = minus(times(frame.R, piece.ends[e].p), scaled(position, -1.0));
    f[e].z = 0;
    gate[e] = MatchGate + MatchGatePerMetre * std::sqrt(dot3(piece.ends[e].p, piece.ends[e].p));
  }
  int iBest = -1;
  double dBest = std::numeric_limits<double>::infinity(), dSecond = dBest;
  // Whatever lies within the gates of a segment lies within its box widened by the gates'
  // diagonal: most segments are passed by at once.
  const double dBox = 1.5 * gate[0];
  for (std::size_t s = 0; s < m_Segments.size(); ++s) {
    const Segment& seg = m_Segments[s];
    if (f[0].x < seg.low[0] - dBox || f[0].x > seg.high[0] + dBox || f[0].y < seg.low[1] - dBox ||
        f[0].y > seg.high[1] + dBox)
      continue;
    double dCost = 0;
    bool bFits = true;
    for (int e = 0; e < 2 && bFits; ++e) {
      const Vec3 d = minus(f[e], seg.start);
      const double dAcross = dot3(d, seg.across), dAlong = dot3(d, seg.along);
      bFits = std::fabs(dAcross) <= gate[e] && dAlong >= -gate[e] && dAlong <= seg.length + gate[e];
      dCost += (dAcross / gate[e]) * (dAcross / gate[e]);
    }
    if (!bFits)
      continue;
    if (dCost < dBest) {
      dSecond = dBest;
      dBest = dCost;
      iBest = static_cast<int>(s);
    } else if (dCost < dSecond) {
      dSecond = dCost;
    }
  }
  return dSecond < 4 * dBest + 0.1 ? -1 : iBest;
}

double PoseEstimator::piecesChi2(const CameraPoseT& pose) const {
  const Frame frame = frameOf(pose.orientation);
  const Vec3 position = plain<Vec3>(pose.position);
  double dSum = 0;
  for (const LinePiece& piece : m_Pieces)
    if (piece.segment >= 0)
      dSum += pieceChi2(piece, frame, position);
  return dSum;
}

void PoseEstimator::judge(Fit& fit, double dPiecesChi2) const {
  const Frame frame = frameOf(fit.pose.orientation);
  const Vec3 position = plain<Vec3>(fit.pose.position);
  fit.chi2 = dPiecesChi2;
  fit.consistent = true;
  for (std::size_t i = 0; i < m_Landmarks.size(); ++i) {
    if (!fit.use[i])
      continue;
    const double d = landmarkChi2(m_Landmarks[i], frame, position);
    fit.chi2 += d;
    fit.consistent = fit.consistent && d <= LandmarkGate;
  }
  if (fit.bUp) {
    const double d = upChi2(frame);
    fit.chi2 += d;
    fit.consistent = fit.consistent && d <= UpGate;
  }
}

double PoseEstimator::landmarkChi2(const Landmark& l, const Frame& frame, const Vec3& p) const {
  const Vec3 r = minus(times(frame.RT, minus(l.f, p)), l.seen.p);
  double d = 0;
  for (int k = 0; k < 3; ++k) {
    const double z = dot3(l.seen.axes[k], r) / l.seen.sigma[k];
    d += z * z;
  }
  return d;
}

double PoseEstimator::pieceChi2(const LinePiece& piece, const Frame& frame, const Vec3& p) const {
  const Segment& seg = m_Segments[piece.segment];
  const Vec3 up{0, 0, 1};
  const Vec3 acrossInCamera = times(frame.RT, seg.across), upInCamera = times(frame.RT, up);
  double dSum = 0;
  for (const SeenPoint& end : piece.ends) {
    const Vec3 f = minus(times(frame.R, end.p), scaled(p, -1.0));
    const double dAcross = dot3(seg.across, minus(f, seg.start)), dUp = f.z - seg.height;
    dSum += dAcross * dAcross / varianceAlong(end, acrossInCamera) +
            dUp * dUp / varianceAlong(end, upInCamera);
  }
  return dSum;
}

double PoseEstimator::upChi2(const Frame& frame) const {
  const Vec3 qz{frame.RT[0][2], frame.RT[1][2], frame.RT[2][2]};
  const Vec3 r = minus(qz, m_UpInCamera);
  return dot3(r, r) / (m_UpSigma * m_UpSigma);
}
