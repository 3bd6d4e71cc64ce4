/*
 * Solve copies the input into working storage, eliminates below one pivot per row, substitutes
 * backwards and returns the answers in the order of the unknowns. FindPivot hands its result over
 * in _pr, _pc and _pv, which Solve reads straight after the call. Element access during the solve
 * goes through At, so a swap of two map entries is enough to exchange rows or columns.
 */
#include "core/maths/SimEqSolver.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/log/Log.h"

namespace TrelkEngine::MathHelper {

void SimEqSolver::SetNumRowsColumns(int32_t nr, int32_t nc) {
    if (nr < 0) nr = 0;
    if (nc < 0) nc = 0;
    // An unchanged size keeps the buffers with their old contents; Initialise then overwrites the
    // matrix and both maps.
    if (nr == _nr && nc == _nc && _lm.size() == static_cast<std::size_t>(nr) * static_cast<std::size_t>(nc)) return;
    _nr = nr;
    _nc = nc;
    _lm.assign(static_cast<std::size_t>(nr) * static_cast<std::size_t>(nc), 0.0f);
    _rm.assign(static_cast<std::size_t>(nr), 0);
    _cm.assign(static_cast<std::size_t>(nc), 0);
    _cmi.assign(static_cast<std::size_t>(nc), 0);
    _sv.assign(static_cast<std::size_t>(nr), 0.0f);
}

void SimEqSolver::Initialise(const FloatMatrix& m) {
    SetNumRowsColumns(m.rows(), m.cols());
    const float* src = m.data();
    for (std::size_t i = 0; i < _lm.size(); ++i) _lm[i] = src[i];
    // Both maps restart as the identity, otherwise the permutation of the previous solve would
    // scramble this one.
    for (int32_t r = 0; r < _nr; ++r) _rm[static_cast<std::size_t>(r)] = r;
    for (int32_t c = 0; c < _nc; ++c) _cm[static_cast<std::size_t>(c)] = c;
    _pr = -1;
    _pc = -1;
    _pv = 0.0f;
}

void SimEqSolver::FindPivot(int32_t sr) {
    _pr = -1;
    _pc = -1;
    _pv = 0.0f;
    float best = 0.0f;
    // The square part only; ties keep the first entry in row-major order.
    for (int32_t r = sr; r < _nr; ++r) {
        for (int32_t c = sr; c < _nr; ++c) {
            float v = At(r, c);
            float a = std::fabs(v);
            // Starting from 0 with a strict comparison leaves _pv at 0 for an all-zero block and
            // never picks a NaN.
            if (a > best) {
                best = a;
                _pr = r;
                _pc = c;
                _pv = v;
            }
        }
    }
}

const std::vector<float>* SimEqSolver::Solve(const FloatMatrix& m) {
    if (m.cols() < m.rows() + 1) {
        // Fewer columns than unknowns plus the right-hand side: the pivot
        // search and the solution would read outside the matrix.
        engine::Log::Error("[SimEqSolver] Matrix of " + std::to_string(m.rows()) + " rows needs at least " +
                           std::to_string(m.rows() + 1) + " columns, has " + std::to_string(m.cols()));
        return nullptr;
    }
    Initialise(m);
    const int32_t rhs = _nc - 1;
    for (int32_t sr = 0; sr < _nr; ++sr) {
        FindPivot(sr);
        if (_pv == 0.0f) return nullptr;
        std::swap(_rm[static_cast<std::size_t>(sr)], _rm[static_cast<std::size_t>(_pr)]);
        std::swap(_cm[static_cast<std::size_t>(sr)], _cm[static_cast<std::size_t>(_pc)]);
        // _pv still holds the pivot's value, so the cell can become 1 before the rest of the row
        // is divided.
        At(sr, sr) = 1.0f;
        for (int32_t c = sr + 1; c < _nc; ++c) At(sr, c) /= _pv;
        for (int32_t i = sr + 1; i < _nr; ++i) {
            float b = At(i, sr);
            if (b == 0.0f) continue;
            At(i, sr) = 0.0f;
            for (int32_t c = sr + 1; c < _nc; ++c) At(i, c) -= b * At(sr, c);
        }
    }
    // Runs from the last row upwards, so At(i, rhs) is final by the time it is subtracted from the
    // rows above.
    for (int32_t i = _nr - 1; i >= 0; --i) {
        for (int32_t j = 0; j < i; ++j) {
            float a = At(j, i);
            if (a == 0.0f) continue;
            At(j, i) = 0.0f;
            At(j, rhs) -= a * At(i, rhs);
        }
    }
    // Logical row k now holds unknown _cm[k]; _cmi inverts that map. For x + 2y = 5 and 3x + 4y =
    // 11 the first pivot is 4, so row 0 yields y = 2 and row 1 yields x = 1; _cmi starts {1, 0},
    // which makes _sv {1, 2}.
    for (int32_t k = 0; k < _nc; ++k) _cmi[static_cast<std::size_t>(_cm[static_cast<std::size_t>(k)])] = k;
    for (int32_t k = 0; k < _nr; ++k) _sv[static_cast<std::size_t>(k)] = At(_cmi[static_cast<std::size_t>(k)], rhs);
    return &_sv;
}

}  // namespace TrelkEngine::MathHelper
