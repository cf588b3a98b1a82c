"""Genetic search over the walk engine's parameters: the pieces scripts/walk-search.py joins."""
